#pragma once

#include <QString>

struct ApiError;

// A change the backend may have made although nothing confirmed it: its answer did not tell
// (`unclear`: no answer, a 5xx, one that cannot be read) and its look-up did not either
// (`whyUnchecked`: the look-up failed, or "o servidor ainda pode estar processando o pedido").
// Shows "Atenção" with `text` (what may have been made and where to check before repeating it)
// and, under it, "<why the answer did not tell>; não foi possível conferir <question>:
// <whyUnchecked>". Told away from the page the change was asked on, `what` names the change, and
// the dialog stays over whatever shows until the operator has read it (empty: told as on its page).
void tellUnconfirmedChange(const QString& text, const QString& question, const ApiError& unclear,
                           const QString& whyUnchecked, const QString& what = QString());
