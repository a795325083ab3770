#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace orn {

// One supported printer model. Column widths are -1 for label printers, which have no text
// columns.
struct ModeloImpressora {
    int id;
    const char* name; // upper case, as callers pass it and as the printer names itself
    int usbVid;
    int usbPid;
    int codeTable;
    int pageModeYLow;
    int pageModeYHigh;
    int columns;
    int columnsCondensed;
};

// The supported models in their fixed order: the model check tries the names in this order.
// Ids 3 and 5 share one USB id pair, so over USB they cannot be told apart.
extern const std::array<ModeloImpressora, 11> MODELOS;

// The NFC-e layout versions the NFC-e receipt accepts.
extern const QStringList VERSOES_NFCE;

// The row whose name equals `name` exactly (callers upper-case first); null when none.
const ModeloImpressora* modeloPorNome(const QString& name);

// The row whose id equals `id`; null when none (there is no id 10).
const ModeloImpressora* modeloPorId(int id);

} // namespace orn
