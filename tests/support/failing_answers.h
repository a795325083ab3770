#pragma once

#include "tools/backend/backend_server.h"

#include <QString>

namespace testsupport {

// A backend that broke: 500 with the HTML page of a web server, and what the operator reads of it.
inline const standin::RouteOverride kServerError{500, "text/html",
                                                 "<html><h1>Internal Server Error</h1></html>"};
inline const QString kServerErrorReason = QStringLiteral("erro interno do servidor (HTTP 500)");

// A connection closed under a request, as the operator reads it, as a regular expression: which
// of the two the client notices first is the network's choice, not the client's.
inline const QString kConnectionClosedReason = QStringLiteral(
    "(a conexão caiu antes da resposta do servidor|o servidor encerrou a conexão antes de responder)");

} // namespace testsupport
