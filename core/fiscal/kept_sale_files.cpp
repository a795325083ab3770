#include "core/fiscal/kept_sale_files.h"

#include "core/fiscal/fiscal_log.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_cfe.h"
#include "core/records/sale_identity.h"
#include "core/text/json_document.h"

#include <QStringList>

namespace {

// The documents kept under a sale's number, then its mark: set aside before them, it would leave them
// unmarked, to be taken by their content alone. The SAT sessions are not among them: what the device
// did under a session is known only from the device, which is asked about it before anything is sent
// again, and which alone shows whose it is (SatCall).
QStringList documentsAndMarkOf(qint64 saleId) {
    return {KeptCfe::fileName(saleId), KeptCancellation::fileName(saleId),
            KeptSaleFiles::markFileName(saleId)};
}

// A mark is a hundred bytes or so: a larger file was not written by the application, and is not read.
constexpr std::size_t kMostMarkBytes = 4096;

// The identity the files of the sale's number were marked with, when it can tell their sale from
// another; nullopt when they are unmarked, or when the mark cannot be read or lacks the creation
// time or the total: the files are then taken by their content, as unmarked ones are.
std::optional<SaleIdentity> markOf(qint64 saleId) {
    const std::optional<QString> text =
        IoService::readAtMost(KeptSaleFiles::markFileName(saleId), kMostMarkBytes);
    if (!text)
        return std::nullopt;
    const std::optional<Json> json = parseJsonDocument(text->toStdString());
    std::optional<SaleIdentity> mark = json ? SaleIdentity::fromJson(*json) : std::nullopt;
    if (!mark || mark->id != saleId || !mark->holdsCreationTimeAndTotal()) {
        qCWarning(lcFiscal).noquote() << "The mark of sale" << saleId << "does not tell whose its files are";
        return std::nullopt;
    }
    return mark;
}

// Whose the files marked with `mark` are, for the sale of `identity`. A sale the backend sent without
// its creation time cannot be told from another of the same number by the mark either, nor can a
// mark an earlier version wrote without the zone whose wall clock is not the one the backend writes
// now with its zone: the files are then taken by their content.
KeptSaleFiles::Whose whoseByMark(const std::optional<SaleIdentity>& mark, const SaleIdentity& identity) {
    if (!mark)
        return KeptSaleFiles::Whose::Unmarked;
    if (!mark->isSameSaleAs(identity))
        return mark->mayBeSameSaleAs(identity) ? KeptSaleFiles::Whose::Unmarked
                                               : KeptSaleFiles::Whose::Anothers;
    return identity.createdAt ? KeptSaleFiles::Whose::TheSales : KeptSaleFiles::Whose::Unmarked;
}

platform::FileOutcome setAsideDocumentsAndMark(qint64 saleId) {
    for (const QString& file : documentsAndMarkOf(saleId))
        if (platform::FileOutcome failure = IoService::setAside(file))
            return failure;
    return std::nullopt;
}

// What came of claiming the files under a sale's number: whose they were once settled, and why they
// could not be marked as the sale's, when they could not.
struct Claim {
    KeptSaleFiles::Whose settled = KeptSaleFiles::Whose::Unmarked;
    platform::FileOutcome failure;
};

// Settles the files under the sale's number, then marks them as the sale's when they are not yet.
Claim claimFor(const Sale& sale) {
    const std::optional<SaleIdentity> identity = SaleIdentity::of(sale);
    if (!identity)
        return {KeptSaleFiles::Whose::Unmarked,
                platform::FileFailure{platform::FileFailure::Kind::Other, "a sale without a number"}};
    const KeptSaleFiles::Whose settled = KeptSaleFiles::settle(sale);
    switch (settled) {
    case KeptSaleFiles::Whose::TheSales:
        return {settled, std::nullopt};
    case KeptSaleFiles::Whose::Anothers:
        return {settled,
                platform::FileFailure{platform::FileFailure::Kind::Other,
                                      "the files of another sale of that number could not be set aside"}};
    case KeptSaleFiles::Whose::Unmarked:
        break;
    }
    return {settled, IoService::keep(KeptSaleFiles::markFileName(identity->id),
                                     QString::fromStdString(identity->toJson().dump()))};
}

} // namespace

QString KeptSaleFiles::markFileName(qint64 saleId) {
    return QStringLiteral("sale_%1_kept_for.json").arg(saleId);
}

KeptSaleFiles::Whose KeptSaleFiles::whose(const Sale& sale) {
    const std::optional<SaleIdentity> identity = SaleIdentity::of(sale);
    return identity ? whoseByMark(markOf(identity->id), *identity) : Whose::Unmarked;
}

bool KeptSaleFiles::isKeptUnderTheSalesMark(const Sale& sale, const QString& fileName) {
    if (!sale.id || whose(sale) != Whose::TheSales)
        return false;
    // A file kept for the sale is written after the mark, which is written before the first of them.
    const std::optional<QDateTime> file = IoService::writtenAt(fileName);
    const std::optional<QDateTime> mark = IoService::writtenAt(markFileName(*sale.id));
    return file && mark && *file >= *mark;
}

KeptSaleFiles::Whose KeptSaleFiles::settle(const Sale& sale) {
    const Whose found = whose(sale);
    if (found != Whose::Anothers)
        return found;
    qCWarning(lcFiscal).noquote() << "The documents of sale" << *sale.id
                                  << "were kept for another sale of that number: set aside";
    return setAsideDocumentsAndMark(*sale.id) ? Whose::Anothers : Whose::Unmarked;
}

platform::FileOutcome KeptSaleFiles::claim(const Sale& sale) {
    return claimFor(sale).failure;
}

bool KeptSaleFiles::claimForDocument(const Sale& sale) {
    const Claim claim = claimFor(sale);
    if (claim.failure)
        qCWarning(lcFiscal).noquote()
            << "Sale" << sale.id.value_or(0)
            << "not marked as its files' sale:" << QString::fromStdString(claim.failure->message);
    return claim.settled != Whose::Anothers;
}

bool KeptSaleFiles::keepDocument(const Sale& sale, const QString& fileName, const QString& document) {
    if (!claimForDocument(sale) || IoService::keep(fileName, document))
        return false;
    qCInfo(lcFiscal).noquote() << "Fiscal document kept:" << fileName;
    return true;
}

platform::FileOutcome KeptSaleFiles::setAside(const QString& fileName, const QString& why) {
    qCWarning(lcFiscal).noquote() << fileName << "was kept for another sale:" << why;
    return IoService::setAside(fileName);
}
