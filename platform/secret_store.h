#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

// Where a secret was asked for and what came back.
struct SecretLookup {
    enum class Status {
        Found,      // `secret` holds the bytes kept under the name
        NotFound,   // the storage answered and holds nothing under the name
        Unavailable // the storage could not be reached or refused; `error` says why
    };
    Status status = Status::Unavailable;
    QByteArray secret;
    QString error; // never contains the secret
};

// Protected storage of small secrets (the local store's box key) for the current user.
// Calls are synchronous and bounded in time; they run on the thread that owns the
// QCoreApplication, at start-up, before the first screen. Secrets are never logged.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret kept under `name`.
    virtual SecretLookup read(const QString& name) = 0;
    // Keeps `secret` under `name`, replacing what was there. Returns an empty text on
    // success, otherwise the reason (without the secret).
    virtual QString write(const QString& name, const QByteArray& secret) = 0;
};

// The storage of this system for the application: the operating system's protected storage
// of the user (Secret Service on Linux, Credential Manager on Windows), falling back to a key
// file readable only by the user in the user's configuration folder when that storage does
// not answer (a headless machine, CI). QUORVEL_SECRET_STORE=file skips the system storage.
std::unique_ptr<SecretStore> createSecretStore();

} // namespace platform
