#include "core/backend/api_session.h"

#include "core/session/storage_service.h"
#include "core/store/store_error.h"

namespace {

const QString kNoValue = QStringLiteral("null");

// The text a stored value is sent as in a header: an integer's digits, a text itself, "null".
QString headerText(const QString& key) {
    try {
        const store::StoreValue value = StorageService::storage().read(key);
        if (const auto number = value.integer())
            return QString::number(*number);
        if (const auto text = value.text())
            return *text;
        return value.isNull() ? kNoValue : QString::fromStdString(value.toJson().dump());
    } catch (const store::StoreError&) {
        return kNoValue; // no box open: no session yet
    }
}

} // namespace

ApiSession ApiSession::stored() {
    return {headerText(StorageService::kCompanyId), headerText(StorageService::kAuthToken), {}};
}

ApiSession ApiSession::none() {
    return {kNoValue, kNoValue, {}};
}
