#include "core/fiscal/kept_cfe.h"

#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/issued_when.h"
#include "core/fiscal/kept_sale_files.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QRegularExpression>

namespace {

std::optional<NfcService::CfeInfo> cfeIn(const QString& fileName) {
    const std::optional<QString> kept = IoService::read(fileName);
    std::optional<NfcService::CfeInfo> cfe = kept ? NfcService::readCfe(*kept) : std::nullopt;
    return cfe && !cfe->accessKey.isEmpty() ? cfe : std::nullopt;
}

// What the device totals for the sale's products; nullopt when its amounts cannot be totalled.
std::optional<qint64> productsCentsOf(const Sale& sale) {
    try {
        return NfcService::productsCents(sale);
    } catch (const FiscalError&) {
        return std::nullopt;
    }
}

bool totalsTheSalesProducts(const NfcService::CfeInfo& cfe, const Sale& sale) {
    // A sale whose amounts cannot be totalled has no CF-e of a total.
    const std::optional<qint64> products = productsCentsOf(sale);
    return products && cfe.totalCents == products;
}

} // namespace

QString KeptCfe::fileName(qint64 saleId) {
    return QStringLiteral("sale_%1_cfe.xml").arg(saleId);
}

std::optional<NfcService::CfeInfo> KeptCfe::readFor(const Sale& sale) {
    const KeptSaleFiles::Whose whose = KeptSaleFiles::settle(sale);
    if (!sale.id || whose == KeptSaleFiles::Whose::Anothers)
        return std::nullopt;
    std::optional<NfcService::CfeInfo> cfe = cfeIn(fileName(*sale.id));
    if (!cfe || whose == KeptSaleFiles::Whose::TheSales || couldBeTheSales(*cfe, sale))
        return cfe;
    KeptSaleFiles::setAside(fileName(*sale.id),
                            QStringLiteral("its total or its access key is not sale %1's").arg(*sale.id));
    return std::nullopt;
}

bool KeptCfe::isKeptUnder(qint64 saleId) {
    return IoService::exists(fileName(saleId));
}

bool KeptCfe::keep(const Sale& sale, const QString& document) {
    return KeptSaleFiles::keepDocument(sale, fileName(sale.id.value_or(0)), document);
}

bool KeptCfe::couldBeTheSales(const NfcService::CfeInfo& cfe, const Sale& sale) {
    return sale.id && !cfe.accessKey.isEmpty() && issuedWhen(cfe.xml, sale) != IssuedWhen::BeforeTheSale &&
           totalsTheSalesProducts(cfe, sale) && !keptForAnotherSale(cfe.accessKey, *sale.id);
}

bool KeptCfe::isAnotherSales(const NfcService::CfeInfo& cfe, const Sale& sale) {
    if (!sale.id)
        return false;
    const IssuedWhen issued = issuedWhen(cfe.xml, sale);
    if (issued == IssuedWhen::BeforeTheSale ||
        (!cfe.accessKey.isEmpty() && keptForAnotherSale(cfe.accessKey, *sale.id)))
        return true;
    // Issued since the sale was made, a CF-e of another total may be a later call under the same
    // session number, which hides what the device did with this sale.
    const std::optional<qint64> products = productsCentsOf(sale);
    return issued == IssuedWhen::CannotTell && products && cfe.totalCents && *cfe.totalCents != *products;
}

bool KeptCfe::keptForAnotherSale(const QString& accessKey, qint64 saleId) {
    // A sale's CF-e, in its file or set aside.
    static const QRegularExpression cfeName(QStringLiteral("^(set_aside_[0-9T-]+_)?sale_[0-9]+_cfe\\.xml$"));
    const QDir folder(platform::UserFolders::applicationData());
    const QString own = fileName(saleId);
    for (const QString& name : folder.entryList({QStringLiteral("*sale_*_cfe.xml")}, QDir::Files)) {
        if (name == own || !cfeName.match(name).hasMatch())
            continue;
        // Parsed only when its text holds the key: the folder keeps a file for every sale.
        const std::optional<QString> kept = IoService::read(name);
        if (!kept || !kept->contains(accessKey))
            continue;
        const std::optional<NfcService::CfeInfo> cfe = NfcService::readCfe(*kept);
        if (cfe && cfe->accessKey == accessKey)
            return true;
    }
    return false;
}
