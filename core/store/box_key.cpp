/*
 * Returns the key kept for a box in the secret store under "box-" followed by its name, making and
 * keeping a new random one when no usable key is found.
 */
#include "core/store/box_key.h"

#include "core/store/frame_cipher.h"
#include "core/store/store_error.h"
#include "platform/secret_store.h"

namespace store {

QByteArray fetchBoxKey(platform::SecretStore& secrets, const QString& boxName) {
    const QString name = QStringLiteral("box-") + boxName;
    const platform::SecretLookup lookup = secrets.read(name);
    if (lookup.status == platform::SecretLookup::Status::Found &&
        lookup.secret.size() == FrameCipher::kKeySize)
        return lookup.secret;
    // Only an unavailable storage throws; a missing secret, or one of another size such as 16
    // bytes, falls through and is replaced.
    if (lookup.status == platform::SecretLookup::Status::Unavailable)
        throw storeError(StoreError::Code::Key,
                         QStringLiteral("The key of the local store cannot be read: %1").arg(lookup.error));
    const QByteArray key = FrameCipher::generateKey();
    const QString error = secrets.write(name, key);
    if (!error.isEmpty())
        throw storeError(StoreError::Code::Key,
                         QStringLiteral("The key of the local store cannot be kept: %1").arg(error));
    return key;
}

} // namespace store
