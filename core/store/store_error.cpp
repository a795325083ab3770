/*
 * Builds StoreError values; a Range error always gets the fixed kNotEnoughBytes message whatever
 * context is passed, and an Io error from a file failure keeps its kind.
 */
#include "core/store/store_error.h"

namespace store {

StoreError::StoreError(Code code, const QString& message,
                       std::optional<platform::FileFailure::Kind> fileFailure)
    : std::runtime_error(message.toStdString()), m_code(code), m_fileFailure(fileFailure) {}

StoreError storeError(StoreError::Code code, const QString& context) {
    if (code == StoreError::Code::Range)
        return StoreError(code, QString::fromLatin1(kNotEnoughBytes));
    return StoreError(code, context);
}

StoreError storeError(const platform::FileFailure& failure) {
    return StoreError(StoreError::Code::Io, QString::fromStdString(failure.message), failure.kind);
}

} // namespace store
