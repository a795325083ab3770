/*
 * Turns a store failure into the operator's message and wraps session writes so a refused write is
 * logged and shown instead of thrown.
 */
#include "core/session/session_save_failure.h"

#include "core/runtime/navigation.h"
#include "core/session/storage_service.h"
#include "core/store/file_refusal_text.h"
#include "core/store/store_error.h"

#include <QLoggingCategory>
#include <QStringList>

namespace {

Q_LOGGING_CATEGORY(lcSession, "quorvel.session")

QString reasonOf(const store::StoreError& error) {
    // Codes other than Io get the general unavailable-data wording; only Io consults the file
    // failure.
    if (error.code() != store::StoreError::Code::Io)
        return QStringLiteral("os dados locais não estão disponíveis");
    // An Io error with no recorded failure kind is worded as Other; the folder named to the
    // operator is Documentos.
    return fileRefusalText(error.fileFailure().value_or(platform::FileFailure::Kind::Other),
                           QStringLiteral("Documentos"));
}

} // namespace

QString sessionSaveFailure(const store::StoreError& error) {
    return QStringLiteral("Não foi possível salvar a sessão: %1.").arg(reasonOf(error));
}

void writeOrTell(QLatin1String key, store::StoreValue value) {
    writeAllOrTell({{QString(key), std::move(value)}});
}

void writeAllOrTell(std::vector<std::pair<QString, store::StoreValue>> values) {
    QStringList keys;
    for (const auto& [key, value] : values)
        keys << QStringLiteral("\"%1\"").arg(key);
    try {
        // Box::writeAll encodes everything before appending, and the append changes nothing when
        // it throws, so on failure none of the listed keys was kept.
        StorageService::storage().writeAll(std::move(values));
    } catch (const store::StoreError& error) {
        qCWarning(lcSession).noquote()
            << QStringLiteral("%1 not stored: %2")
                   .arg(keys.join(QStringLiteral(", ")), QString::fromUtf8(error.what()));
        routes::Navigation::instance().showFailureSnackbar(sessionSaveFailure(error));
    }
}
