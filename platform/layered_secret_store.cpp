/*
 * Sends each call to the preferred store until it is once found unavailable. From then on,
 * `m_preferredAway` is never cleared, so every later call goes straight to the fallback.
 */
#include "platform/layered_secret_store.h"

namespace platform {

SecretLookup LayeredSecretStore::read(const QString& name) {
    if (!m_preferredAway) {
        SecretLookup lookup = m_preferred->read(name);
        if (lookup.status == SecretLookup::Status::Found)
            return lookup;
        // Only Unavailable marks it away. NotFound asks the fallback but keeps trying the
        // preferred store on later calls.
        m_preferredAway = lookup.status == SecretLookup::Status::Unavailable;
    }
    return m_fallback->read(name);
}

QString LayeredSecretStore::write(const QString& name, const QByteArray& secret) {
    if (!m_preferredAway) {
        const QString error = m_preferred->write(name, secret);
        if (error.isEmpty())
            return {};
        // Any write error, not only a time-out, switches to the fallback.
        m_preferredAway = true;
    }
    return m_fallback->write(name, secret);
}

} // namespace platform
