#pragma once

#include "core/store/store_value.h"

#include <QLatin1String>
#include <QString>

#include <utility>
#include <vector>

namespace store {
class StoreError;
}

// What the operator is told when a session value could not be kept in the store, with the
// reason in their words: "Não foi possível salvar a sessão: disco cheio."
QString sessionSaveFailure(const store::StoreError& error);

// Writes one session value for a screen that goes on without it: when the store cannot keep
// it, the value stays as it was, the operator reads why in a snackbar and the log gets the
// system's account.
void writeOrTell(QLatin1String key, store::StoreValue value);
// The same for values that hold only together: all of them are kept, or none.
void writeAllOrTell(std::vector<std::pair<QString, store::StoreValue>> values);
