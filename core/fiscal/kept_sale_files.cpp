#include "core/fiscal/kept_sale_files.h"

#include "core/fiscal/fiscal_log.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/kept_cancellation.h"
#include "core/fiscal/kept_cfe.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/records/sale_identity.h"
#include "platform/user_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Every file kept under a sale's number, its mark last: set aside first, it would leave the others
// unmarked, to be taken by their content alone.
QStringList filesOf(qint64 saleId) {
    return {KeptCfe::fileName(saleId), KeptSatSession::ofIssue(saleId), KeptCancellation::fileName(saleId),
            KeptSatSession::ofCancellation(saleId), KeptSaleFiles::markFileName(saleId)};
}

// The identity the files of the sale's number were marked with; nullopt when unmarked.
std::optional<SaleIdentity> markOf(qint64 saleId) {
    const std::optional<QString> text = IoService::read(KeptSaleFiles::markFileName(saleId));
    if (!text)
        return std::nullopt;
    const Json json = Json::parse(text->toStdString(), nullptr, false);
    std::optional<SaleIdentity> mark = SaleIdentity::fromJson(json);
    if (!mark || mark->id != saleId) {
        qCWarning(lcFiscal).noquote() << "The mark of sale" << saleId << "cannot be read";
        return std::nullopt;
    }
    return mark;
}

// When `fileName` was last written; nullopt when it is not there.
std::optional<QDateTime> writtenAt(const QString& fileName) {
    const QFileInfo file(QDir(platform::UserFolders::applicationData()).filePath(fileName));
    return file.exists() ? std::optional<QDateTime>(file.lastModified()) : std::nullopt;
}

platform::FileOutcome setAsideAll(qint64 saleId) {
    for (const QString& file : filesOf(saleId))
        if (platform::FileOutcome failure = IoService::setAside(file))
            return failure;
    return std::nullopt;
}

} // namespace

QString KeptSaleFiles::markFileName(qint64 saleId) {
    return QStringLiteral("sale_%1_kept_for.json").arg(saleId);
}

KeptSaleFiles::Whose KeptSaleFiles::whose(const Sale& sale) {
    const std::optional<SaleIdentity> identity = SaleIdentity::of(sale);
    const std::optional<SaleIdentity> mark = identity ? markOf(identity->id) : std::nullopt;
    if (!mark)
        return Whose::Unmarked;
    return mark->isSameSaleAs(*identity) ? Whose::TheSales : Whose::Anothers;
}

bool KeptSaleFiles::isKeptUnderTheSalesMark(const Sale& sale, const QString& fileName) {
    if (!sale.id || whose(sale) != Whose::TheSales)
        return false;
    // A file kept for the sale is written after the mark, which is written before the first of them.
    const std::optional<QDateTime> file = writtenAt(fileName);
    const std::optional<QDateTime> mark = writtenAt(markFileName(*sale.id));
    return file && mark && *file >= *mark;
}

KeptSaleFiles::Whose KeptSaleFiles::settle(const Sale& sale) {
    const Whose found = whose(sale);
    if (found != Whose::Anothers)
        return found;
    qCWarning(lcFiscal).noquote() << "The files of sale" << *sale.id
                                  << "were kept for another sale of that number: set aside";
    return setAsideAll(*sale.id) ? Whose::Anothers : Whose::Unmarked;
}

platform::FileOutcome KeptSaleFiles::claim(const Sale& sale) {
    const std::optional<SaleIdentity> identity = SaleIdentity::of(sale);
    if (!identity)
        return platform::FileFailure{platform::FileFailure::Kind::Other, "a sale without a number"};
    switch (settle(sale)) {
    case Whose::TheSales:
        return std::nullopt;
    case Whose::Anothers:
        return platform::FileFailure{platform::FileFailure::Kind::Other,
                                     "the files of another sale of that number could not be set aside"};
    case Whose::Unmarked:
        break;
    }
    return IoService::keep(markFileName(identity->id), QString::fromStdString(identity->toJson().dump()));
}

bool KeptSaleFiles::claimForDocument(const Sale& sale) {
    const platform::FileOutcome failure = claim(sale);
    if (!failure)
        return true;
    qCWarning(lcFiscal).noquote() << "Sale" << sale.id.value_or(0) << "not marked as its files' sale:"
                                  << QString::fromStdString(failure->message);
    return whose(sale) != Whose::Anothers;
}

platform::FileOutcome KeptSaleFiles::setAside(const QString& fileName, const QString& why) {
    qCWarning(lcFiscal).noquote() << fileName << "was kept for another sale:" << why;
    return IoService::setAside(fileName);
}
