#include "core/fiscal/kept_sat_session.h"

#include "core/fiscal/fiscal_log.h"
#include "core/fiscal/io_service.h"
#include "platform/native_path.h"
#include "platform/user_folders.h"

namespace {

std::filesystem::path pathOf(const QString& fileName) {
    return platform::nativePath(platform::UserFolders::applicationData() + QLatin1Char('/') + fileName);
}

} // namespace

QString KeptSatSession::ofIssue(qint64 saleId) {
    return QStringLiteral("sale_%1_sat_session.txt").arg(saleId);
}

QString KeptSatSession::ofCancellation(qint64 saleId) {
    return QStringLiteral("cancel_sale_%1_sat_session.txt").arg(saleId);
}

std::optional<int> KeptSatSession::read(const QString& fileName) {
    const std::optional<QString> text = IoService::read(fileName);
    bool numeric = false;
    const int session = text ? text->trimmed().toInt(&numeric) : 0;
    return numeric && session > 0 ? std::optional<int>(session) : std::nullopt;
}

platform::FileOutcome KeptSatSession::keep(const QString& fileName, int session) {
    const std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local();
    const std::filesystem::path file = pathOf(fileName);
    // A rename is on the disk only once its folder is: until then a power cut could take the
    // session back while the device has the sale.
    platform::FileOutcome failure = files->replace(file, QString::number(session).toStdString());
    if (!failure)
        failure = files->syncName(file);
    if (failure)
        qCWarning(lcFiscal).noquote() << "SAT session not kept:" << QString::fromStdString(failure->message);
    return failure;
}

void KeptSatSession::forget(const QString& fileName) {
    if (const platform::FileOutcome failure = platform::FileSystem::local()->remove(pathOf(fileName)))
        qCWarning(lcFiscal).noquote()
            << "SAT session not removed:" << QString::fromStdString(failure->message);
}
