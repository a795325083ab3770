#pragma once

#include <QMap>
#include <QString>

// A SAT reply split into its named fields ("numeroSessao", "EEEEE", ... "assinaturaQRCODE");
// a cancellation reply may also hold "xml", the decoded cancellation document.
using SatReply = QMap<QString, QString>;
