/*
 * Warns the operator that a change may have been made without confirmation, joining the answer's
 * reason, the question and why the look-up failed into one line.
 */
#include "core/controllers/unconfirmed_change.h"

#include "core/backend/api_error.h"
#include "core/runtime/navigation.h"

void tellUnconfirmedChange(const QString& text, const QString& question, const ApiError& unclear,
                           const QString& whyUnchecked, const QString& what) {
    const QString title = QStringLiteral("Atenção");
    const QString button = QStringLiteral("Fechar");
    const QString reason =
        QStringLiteral("%1; não foi possível conferir %2: %3").arg(unclear.reason(), question, whyUnchecked);
    // Only a non-empty `what` selects the dialog that names the change.
    if (what.isEmpty())
        routes::Navigation::instance().showFailure(title, text, reason, button);
    else
        routes::Navigation::instance().showFailureToRead(title, text, what, reason, button);
}
