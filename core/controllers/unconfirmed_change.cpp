#include "core/controllers/unconfirmed_change.h"

#include "core/backend/api_error.h"
#include "core/runtime/navigation.h"

void tellUnconfirmedChange(const QString& text, const QString& question, const ApiError& unclear,
                           const QString& whyUnchecked) {
    const QString reason =
        QStringLiteral("%1; não foi possível conferir %2: %3").arg(unclear.reason(), question, whyUnchecked);
    routes::Navigation::instance().showFailure(QStringLiteral("Atenção"), text, reason,
                                               QStringLiteral("Fechar"));
}
