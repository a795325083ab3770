/*
 * Seals and opens box frames with libsodium's secretbox, each laid out as a 24-byte nonce followed
 * by the tag and the ciphertext; the key is copied into the object and zeroed on destruction.
 */
#include "core/store/frame_cipher.h"

#include "core/store/store_error.h"

#include <sodium.h>

#include <cstring>

namespace store {
namespace {

// These tie the header's constants to libsodium's own sizes, so a mismatch fails to compile.
static_assert(FrameCipher::kKeySize == crypto_secretbox_KEYBYTES);
static_assert(FrameCipher::kOverhead == crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);

void ensureSodium() {
    // Safe to call from several threads and more than once.
    if (sodium_init() < 0)
        throw storeError(StoreError::Code::Key, QStringLiteral("The cryptography library cannot start"));
}

auto* bytes(char* data) {
    return reinterpret_cast<unsigned char*>(data);
}
const auto* bytes(const char* data) {
    return reinterpret_cast<const unsigned char*>(data);
}

} // namespace

FrameCipher::FrameCipher(const QByteArray& key) {
    ensureSodium();
    if (key.size() != kKeySize)
        throw storeError(
            StoreError::Code::Key,
            QStringLiteral("The box key has %1 bytes instead of %2").arg(key.size()).arg(kKeySize));
    std::memcpy(m_key, key.constData(), kKeySize);
}

FrameCipher::~FrameCipher() {
    sodium_memzero(m_key, sizeof m_key);
}

QByteArray FrameCipher::generateKey() {
    ensureSodium();
    QByteArray key(kKeySize, Qt::Uninitialized);
    crypto_secretbox_keygen(bytes(key.data()));
    return key;
}

QByteArray FrameCipher::seal(const QByteArray& plaintext) const {
    // Example: a 10-byte plaintext gives a 50-byte frame, the nonce in its first 24 bytes and the
    // tag and ciphertext written after it.
    QByteArray sealed(kOverhead + plaintext.size(), Qt::Uninitialized);
    unsigned char* nonce = bytes(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(plaintext.constData()),
                          static_cast<unsigned long long>(plaintext.size()), nonce, m_key);
    return sealed;
}

std::optional<QByteArray> FrameCipher::open(const char* sealed, qsizetype size) const {
    // Anything shorter than nonce and tag cannot be a frame; without this the plaintext size below
    // would be negative.
    if (size < kOverhead)
        return std::nullopt;
    QByteArray plaintext(size - kOverhead, Qt::Uninitialized);
    const unsigned char* nonce = bytes(sealed);
    // The ciphertext passed on includes the tag, so its length is the size minus the nonce only; a
    // failed tag check returns nothing.
    if (crypto_secretbox_open_easy(bytes(plaintext.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(size - crypto_secretbox_NONCEBYTES), nonce,
                                   m_key) != 0)
        return std::nullopt;
    return plaintext;
}

} // namespace store
