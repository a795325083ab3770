#pragma once

#include "platform/file_system.h"

#include <QString>

// Why the disk refused a file, in the operator's words: "disco cheio", "o disco não aceita
// gravação", "sem permissão para gravar na pasta <folder>", or "falha ao gravar no disco".
QString fileRefusalText(platform::FileFailure::Kind kind, const QString& folder);
