/*
 * Keeps each secret as a private file in one folder: a read maps the file's found, missing and
 * failed outcomes to found, not-found and unavailable, and a write passes the bytes to the private
 * file writer and returns its error text.
 */
#include "platform/key_file_secret_store.h"

#include "platform/native_path.h"
#include "platform/private_file.h"

namespace platform {

std::filesystem::path KeyFileSecretStore::fileOf(const QString& name) const {
    // Name "a" in folder "/s" gives /s/a.key.
    return nativePath(m_folder + QLatin1Char('/') + name + QStringLiteral(".key"));
}

SecretLookup KeyFileSecretStore::read(const QString& name) {
    const PrivateFileRead file = readPrivateFile(fileOf(name));
    switch (file.status) {
    case PrivateFileRead::Status::Found:
        return {SecretLookup::Status::Found, QByteArray::fromStdString(file.content), {}};
    case PrivateFileRead::Status::Missing:
        return {SecretLookup::Status::NotFound, {}, {}};
    case PrivateFileRead::Status::Failed:
        break;
    }
    // Only a failed read gets here, with the reader's error text.
    return {SecretLookup::Status::Unavailable, {}, QString::fromStdString(file.error)};
}

QString KeyFileSecretStore::write(const QString& name, const QByteArray& secret) {
    return QString::fromStdString(writePrivateFile(fileOf(name), secret.toStdString()));
}

} // namespace platform
