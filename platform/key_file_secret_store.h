#pragma once

#include "platform/secret_store.h"

#include <filesystem>

namespace platform {

// Secrets kept as files "<name>.key" in one folder, each readable and writable only by the
// user (see private_file.h). The fallback where the system keychain does not answer.
class KeyFileSecretStore final : public SecretStore {
public:
    explicit KeyFileSecretStore(QString folder) : m_folder(std::move(folder)) {}

    SecretLookup read(const QString& name) override;
    QString write(const QString& name, const QByteArray& secret) override;

private:
    std::filesystem::path fileOf(const QString& name) const;

    QString m_folder;
};

} // namespace platform
