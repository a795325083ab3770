#include "core/fiscal/io_service.h"

#include "core/fiscal/fiscal_log.h"
#include "platform/native_path.h"
#include "platform/private_file.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString pathOf(const QString& fileName) {
    return platform::UserFolders::applicationData() + QLatin1Char('/') + fileName;
}

} // namespace

std::optional<QString> IoService::write(const QString& fileName, const QString& content) {
    if (!isPlainFileName(fileName)) {
        qCWarning(lcFiscal).noquote() << "Fiscal file name refused:" << fileName;
        return std::nullopt;
    }
    const QString path = pathOf(fileName);
    qCInfo(lcFiscal).noquote() << path;
    QSaveFile file(path);
    const QByteArray bytes = content.toUtf8();
    // The document names the consumer and their CPF or CNPJ: for the user alone, whatever the
    // umask or an older file's mode says.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcFiscal).noquote() << "Fiscal file not written:" << path << file.errorString();
        return std::nullopt;
    }
    return path;
}

void IoService::restrictFiscalFiles() {
    // The names the application gives its fiscal files, and the SAT sessions it keeps.
    static const QRegularExpression fiscalName(
        QStringLiteral("^(cancel_)?sale_[0-9]+_(cfe\\.xml|sat_session\\.txt)$"));
    const QDir folder(platform::UserFolders::applicationData());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!fiscalName.match(name).hasMatch())
            continue;
        const std::string left = platform::restrictToUser(platform::nativePath(folder.filePath(name)));
        if (!left.empty())
            qCWarning(lcFiscal).noquote() << "Fiscal file not made private:" << QString::fromStdString(left);
    }
}

std::optional<QString> IoService::read(const QString& fileName) {
    if (!isPlainFileName(fileName))
        return std::nullopt;
    QFile file(pathOf(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

platform::FileOutcome IoService::keep(const QString& fileName, const QString& content) {
    platform::FileOutcome failure;
    if (!isPlainFileName(fileName)) {
        failure = platform::FileFailure{platform::FileFailure::Kind::Other, "not a plain file name"};
    } else {
        const std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local();
        const std::filesystem::path file = platform::nativePath(pathOf(fileName));
        // A rename is on the disk only once its folder is.
        failure = files->replace(file, content.toStdString());
        if (!failure)
            failure = files->syncName(file);
    }
    if (failure)
        qCWarning(lcFiscal).noquote()
            << "File not kept:" << fileName << QString::fromStdString(failure->message);
    return failure;
}

void IoService::remove(const QString& fileName) {
    if (!isPlainFileName(fileName))
        return;
    if (const platform::FileOutcome failure =
            platform::FileSystem::local()->remove(platform::nativePath(pathOf(fileName))))
        qCWarning(lcFiscal).noquote() << "File not removed:" << QString::fromStdString(failure->message);
}
