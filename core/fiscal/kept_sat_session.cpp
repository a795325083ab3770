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
    const platform::FileOutcome failure =
        platform::FileSystem::local()->replace(pathOf(fileName), QString::number(session).toStdString());
    if (failure)
        qCWarning(lcFiscal).noquote() << "SAT session not kept:" << QString::fromStdString(failure->message);
    return failure;
}

void KeptSatSession::forget(const QString& fileName) {
    if (const platform::FileOutcome failure = platform::FileSystem::local()->remove(pathOf(fileName)))
        qCWarning(lcFiscal).noquote()
            << "SAT session not removed:" << QString::fromStdString(failure->message);
}
