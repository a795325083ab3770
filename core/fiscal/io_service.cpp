#include "core/fiscal/io_service.h"

#include "core/fiscal/fiscal_log.h"
#include "platform/native_path.h"
#include "platform/private_file.h"
#include "platform/regular_file.h"
#include "platform/user_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Names tried for one file set aside before giving up: each one already there was set aside too.
constexpr int kMostSetAsideAttempts = 100;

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

void IoService::restrictFiscalFiles() {
    // The names the application gives its fiscal files, the SAT sessions it keeps, the record of
    // the sale they were kept for, and the same set aside.
    static const QRegularExpression fiscalName(
        QStringLiteral("^(set_aside_[0-9T]+(-[0-9]+)?_)?(cancel_)?sale_[0-9]+_(cfe\\.xml|sat_session\\.txt|"
                       "kept_for\\.json)$"));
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

bool IoService::exists(const QString& fileName) {
    return isPlainFileName(fileName) && QFileInfo::exists(pathOf(fileName));
}

std::optional<QDateTime> IoService::writtenAt(const QString& fileName) {
    const QFileInfo file(pathOf(fileName));
    return isPlainFileName(fileName) && file.exists() ? std::optional<QDateTime>(file.lastModified())
                                                      : std::nullopt;
}

platform::FileOutcome IoService::setAside(const QString& fileName) {
    if (!isPlainFileName(fileName))
        return platform::FileFailure{platform::FileFailure::Kind::Other, "not a plain file name"};
    QFile file(pathOf(fileName));
    if (!file.exists() && !QFileInfo(file).isSymLink())
        return std::nullopt;
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    // Two files of one name set aside within the same millisecond (a clock set back, say) are
    // told apart by a count; QFile::rename never replaces a file that is there.
    for (int attempt = 1; attempt <= kMostSetAsideAttempts; ++attempt) {
        const QString suffix = attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt);
        const QString aside = QStringLiteral("set_aside_%1%2_%3").arg(stamp, suffix, fileName);
        if (file.rename(pathOf(aside))) {
            qCWarning(lcFiscal).noquote() << "File set aside:" << fileName << "is now" << aside;
            return std::nullopt;
        }
        if (!QFileInfo::exists(pathOf(aside)))
            break;
    }
    qCWarning(lcFiscal).noquote() << "File not set aside:" << fileName << file.errorString();
    return platform::FileFailure{platform::FileFailure::Kind::Other,
                                 "not set aside: " + file.errorString().toStdString()};
}

void IoService::remove(const QString& fileName) {
    if (!isPlainFileName(fileName))
        return;
    if (const platform::FileOutcome failure =
            platform::FileSystem::local()->remove(platform::nativePath(pathOf(fileName))))
        qCWarning(lcFiscal).noquote() << "File not removed:" << QString::fromStdString(failure->message);
}
