#pragma once

#include "platform/file_system.h"

#include <QString>

#include <optional>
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

    StoreError(Code code, const QString& message,
               std::optional<platform::FileFailure::Kind> fileFailure = std::nullopt);

    Code code() const { return m_code; }
    // For an Io error that a file operation reported: what kind of refusal it was (a full disk,
    // a read-only one...); nothing otherwise.
    std::optional<platform::FileFailure::Kind> fileFailure() const { return m_fileFailure; }

private:
    Code m_code;
    std::optional<platform::FileFailure::Kind> m_fileFailure;
};

// Builds the error; the only place that turns a code and its context into a message.
StoreError storeError(StoreError::Code code, const QString& context);
// The Io error of a refused file operation, keeping the kind of the refusal.
StoreError storeError(const platform::FileFailure& failure);

// The message of a record or value that ends too early.
inline constexpr const char* kNotEnoughBytes = "Not enough bytes available.";

} // namespace store
