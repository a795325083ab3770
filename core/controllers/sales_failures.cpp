#include "core/controllers/sales_flow.h"
#include "core/runtime/navigation.h"

// How the sales operations tell a failure: their fixed text, and under it why.
namespace sales_flow {

void tellFailure(const QString& text, const QString& reason) {
    routes::Navigation::instance().showFailure(kErrorTitle, text, reason, kCloseButton);
}

QString fetchFailure(const QString& what, const ApiError& error) {
    return QStringLiteral("não foi possível buscar %1: %2").arg(what, error.reason());
}

} // namespace sales_flow
