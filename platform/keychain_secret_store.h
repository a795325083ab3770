#pragma once

#include "platform/secret_store.h"

#include <chrono>

namespace platform {

// The operating system's protected storage of the user, through QtKeychain (Secret Service
// or KWallet on Linux, Credential Manager on Windows). Each call waits for the keychain's
// answer at most `timeout`, then reports the storage Unavailable, so a session bus that
// never answers cannot hold the start-up.
class KeychainSecretStore final : public SecretStore {
public:
    KeychainSecretStore(QString service, std::chrono::milliseconds timeout);

    SecretLookup read(const QString& name) override;
    QString write(const QString& name, const QByteArray& secret) override;

private:
    QString m_service;
    std::chrono::milliseconds m_timeout;
};

} // namespace platform
