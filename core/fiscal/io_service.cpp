#include "core/fiscal/io_service.h"

#include "core/fiscal/fiscal_log.h"
#include "platform/native_path.h"
#include "platform/private_file.h"
#include "platform/regular_file.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The fiscal files are read on the window's thread, at every issue and cancellation. A CF-e of
// hundreds of items stays well under 1 MiB, and so does an NFC-e: 4 MiB leaves room several times
// over, while a file damaged or planted in their place costs the window's thread no more than a
// moment and a few MiB.
constexpr std::size_t kMostFiscalFileBytes = 4 << 20;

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
    return readAtMost(fileName, kMostFiscalFileBytes);
}

std::optional<QString> IoService::readAtMost(const QString& fileName, std::size_t maxBytes) {
    if (!isPlainFileName(fileName))
        return std::nullopt;
    const platform::RegularFileRead file =
        platform::readRegularFile(platform::nativePath(pathOf(fileName)), maxBytes);
    if (file.status == platform::RegularFileRead::Status::Read)
        return QString::fromStdString(file.content);
    if (file.status != platform::RegularFileRead::Status::Missing)
        qCWarning(lcFiscal).noquote() << "File not read:" << QString::fromStdString(file.error);
    return std::nullopt;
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
