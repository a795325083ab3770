#pragma once

#include <QLoggingCategory>

// Diagnostics of the fiscal road. Information and warnings go to the console; the documents
// themselves (the CF-e sale XML, the device's and the backend's answers carrying a CF-e or an
// NFC-e) hold the consumer's name and document, so they are written only at debug level, which
// is off unless asked for, e.g. with QT_LOGGING_RULES="quorvel.fiscal.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcFiscal)
