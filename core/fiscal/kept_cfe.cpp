#include "core/fiscal/kept_cfe.h"

#include "core/fiscal/io_service.h"
#include "platform/user_folders.h"

#include <QDir>

QString KeptCfe::fileName(qint64 saleId) {
    return QStringLiteral("sale_%1_cfe.xml").arg(saleId);
}

std::optional<NfcService::CfeInfo> KeptCfe::read(qint64 saleId) {
    const std::optional<QString> kept = IoService::read(fileName(saleId));
    std::optional<NfcService::CfeInfo> cfe = kept ? NfcService::readCfe(*kept) : std::nullopt;
    return cfe && !cfe->accessKey.isEmpty() ? cfe : std::nullopt;
}

bool KeptCfe::keptForAnotherSale(const QString& accessKey, qint64 saleId) {
    const QDir folder(platform::UserFolders::applicationData());
    const QString own = fileName(saleId);
    for (const QString& name : folder.entryList({QStringLiteral("sale_*_cfe.xml")}, QDir::Files)) {
        if (name == own)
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
