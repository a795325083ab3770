#pragma once

#include "tools/backend/backend_server.h"

#include <QString>

namespace testsupport {

// A backend that broke: 500 with the HTML page of a web server, and what the operator reads of it.
inline const standin::RouteOverride kServerError{500, "text/html",
                                                 "<html><h1>Internal Server Error</h1></html>"};
inline const QString kServerErrorReason = QStringLiteral("erro interno do servidor (HTTP 500)");

} // namespace testsupport
