#pragma once

#include <QString>

#include <stdexcept>

namespace store {

// The one error of the local store. `code` tells callers what went wrong without parsing the
// message; the message carries the context (file path, system error text) and never a value.
class StoreError : public std::runtime_error {
public:
    enum class Code {
        Range,   // a stored value ended before it could be read completely
        Type,    // a value of the wrong kind, or a kind the store cannot hold
        Corrupt, // a box whose content cannot be decoded or decrypted
        Locked,  // the box is held by another running instance
        Io,      // the file system refused an operation
        Key,     // the box key could not be fetched or kept
        NotOpen, // a box was asked for before it was opened
    };

    StoreError(Code code, const QString& message);

    Code code() const { return m_code; }

private:
    Code m_code;
};

// Builds the error; the only place that turns a code and its context into a message.
StoreError storeError(StoreError::Code code, const QString& context);

// The message of a record or value that ends too early.
inline constexpr const char* kNotEnoughBytes = "Not enough bytes available.";

} // namespace store
