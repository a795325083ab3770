#pragma once

#include <QString>

struct ApiError;

// A change the backend may have made although nothing confirmed it: its answer did not tell
// (`unclear`: no answer, a 5xx, one that cannot be read) and the look-up of its outcome failed as
// well (`lookUp`). Shows "Atenção" with `text` (what may have been made and where to check before
// repeating it) and, under it, "<why the answer did not tell>; não foi possível conferir
// <question>: <why the look-up failed>".
void tellUnconfirmedChange(const QString& text, const QString& question, const ApiError& unclear,
                           const ApiError& lookUp);
// The same when the look-up answered but could not tell; `whyUnchecked` says why ("o servidor
// ainda pode estar processando o pedido").
void tellUnconfirmedChange(const QString& text, const QString& question, const ApiError& unclear,
                           const QString& whyUnchecked);
