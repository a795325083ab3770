#pragma once

#include <QByteArray>

#include <optional>

namespace store {

// Seals and opens the frames of a box with one secret key (libsodium crypto_secretbox:
// XSalsa20 encryption with a Poly1305 tag). A fresh random nonce goes in front of every
// sealed frame; the tag both authenticates the frame and serves as its checksum.
// Thread-safe: the key is only read after construction.
class FrameCipher final {
public:
    static constexpr int kKeySize = 32;
    // Bytes a sealed frame adds to its plaintext (nonce and tag).
    static constexpr int kOverhead = 24 + 16;

    // Throws StoreError (Key) when `key` is not kKeySize bytes.
    explicit FrameCipher(const QByteArray& key);
    ~FrameCipher();
    FrameCipher(const FrameCipher&) = delete;
    FrameCipher& operator=(const FrameCipher&) = delete;

    // A new random key.
    static QByteArray generateKey();

    QByteArray seal(const QByteArray& plaintext) const;
    // The plaintext, or nothing when the bytes are not a frame sealed with this key.
    std::optional<QByteArray> open(const char* sealed, qsizetype size) const;

private:
    unsigned char m_key[kKeySize];
};

} // namespace store
