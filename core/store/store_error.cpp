#include "core/store/store_error.h"

namespace store {

StoreError::StoreError(Code code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(code) {}

StoreError storeError(StoreError::Code code, const QString& context) {
    if (code == StoreError::Code::Range)
        return StoreError(code, QString::fromLatin1(kNotEnoughBytes));
    return StoreError(code, context);
}

} // namespace store
