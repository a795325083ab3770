/*
 * Decides whether the cancellation file kept under a sale's number belongs to that sale. readFor
 * first settles the number's mark, which sets aside another sale's files. It then returns a
 * document only when its cancelled access key matches the key of the sale's CF-e, and moves a
 * mismatched one aside. isKeptFor asks the same question without moving anything.
 */
#include "core/fiscal/kept_cancellation.h"

#include "core/fiscal/io_service.h"
#include "core/fiscal/issued_when.h"
#include "core/fiscal/kept_cfe.h"
#include "core/fiscal/kept_sale_files.h"
#include "core/fiscal/nfc_service.h"

namespace {

std::optional<QString> documentOf(qint64 saleId) {
    const std::optional<QString> document = IoService::read(KeptCancellation::fileName(saleId));
    // An empty file counts as no document.
    return document && !document->isEmpty() ? document : std::nullopt;
}

bool cancelsKey(const QString& document, const std::optional<QString>& accessKey) {
    // A missing or empty key on the sale's side never matches.
    return accessKey && !accessKey->isEmpty() && NfcService::cancelledKey(document) == *accessKey;
}

// The access key of the sale's CF-e: the one the sale carries or, when it carries none, the one of
// the CF-e kept for it; nullopt when neither tells.
std::optional<QString> keyOfTheSalesCfe(const Sale& sale) {
    if (sale.access_key && !sale.access_key->isEmpty())
        return sale.access_key;
    // KeptCfe::readFor may itself set aside a CF-e file that it finds to be another sale's.
    const std::optional<NfcService::CfeInfo> kept = KeptCfe::readFor(sale);
    return kept && !kept->accessKey.isEmpty() ? std::optional<QString>(kept->accessKey) : std::nullopt;
}

} // namespace

QString KeptCancellation::fileName(qint64 saleId) {
    return QStringLiteral("cancel_sale_%1_cfe.xml").arg(saleId);
}

bool KeptCancellation::keep(const Sale& sale, const QString& document) {
    return KeptSaleFiles::keepDocument(sale, fileName(sale.id.value_or(0)), document);
}

std::optional<QString> KeptCancellation::readFor(const Sale& sale) {
    if (!sale.id || KeptSaleFiles::settle(sale) == KeptSaleFiles::Whose::Anothers)
        return std::nullopt;
    const std::optional<QString> document = documentOf(*sale.id);
    if (!document || cancelsTheSalesCfe(*document, sale))
        return document;
    KeptSaleFiles::setAside(fileName(*sale.id),
                            QStringLiteral("it does not cancel the CF-e of sale %1").arg(*sale.id));
    return std::nullopt;
}

bool KeptCancellation::isKeptFor(const Sale& sale) {
    // Uses whose() instead of settle(), so nothing is moved, and compares only with the key the
    // sale carries: a sale without one reads false even when a CF-e is kept for it.
    const std::optional<QString> document = sale.id ? documentOf(*sale.id) : std::nullopt;
    return document && KeptSaleFiles::whose(sale) != KeptSaleFiles::Whose::Anothers &&
           cancelsKey(*document, sale.access_key);
}

bool KeptCancellation::cancelsTheSalesCfe(const QString& document, const Sale& sale) {
    return cancelsKey(document, keyOfTheSalesCfe(sale));
}

bool KeptCancellation::cancelsAnotherCfe(const QString& document, const Sale& sale) {
    const std::optional<QString> cancelled = NfcService::cancelledKey(document);
    // The sale's key is looked up only when the document names one, and a key unknown on either
    // side gives false.
    const std::optional<QString> own =
        cancelled && !cancelled->isEmpty() ? keyOfTheSalesCfe(sale) : std::nullopt;
    return own && *cancelled != *own;
}

bool KeptCancellation::isAnotherSalesAtItsIssue(const QString& document, const Sale& sale) {
    if (!sale.id)
        return false;
    if (issuedWhen(document, sale) == IssuedWhen::BeforeTheSale)
        return true;
    const std::optional<QString> cancelled = NfcService::cancelledKey(document);
    return cancelled && KeptCfe::keptForAnotherSale(*cancelled, *sale.id);
}
