#pragma once

#include "platform/secret_store.h"

namespace platform {

// A preferred storage with a fallback. Reading asks the preferred storage first and the
// fallback when the preferred one holds nothing or does not answer, so a secret kept in the
// fallback on an earlier run (the keychain was away) is still found. Writing goes to the
// preferred storage and to the fallback only when the preferred one fails.
class LayeredSecretStore final : public SecretStore {
public:
    LayeredSecretStore(std::unique_ptr<SecretStore> preferred, std::unique_ptr<SecretStore> fallback)
        : m_preferred(std::move(preferred)), m_fallback(std::move(fallback)) {}

    SecretLookup read(const QString& name) override;
    QString write(const QString& name, const QByteArray& secret) override;

private:
    std::unique_ptr<SecretStore> m_preferred;
    std::unique_ptr<SecretStore> m_fallback;
    bool m_preferredAway = false; // once it did not answer, do not wait for it again
};

} // namespace platform
