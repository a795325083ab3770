/*
 * Holds the fixed table of supported models and two linear lookups that return a pointer into it,
 * or null when nothing matches.
 */
#include "printer/core/modelo_impressora.h"

namespace orn {

namespace {
// Our own USB vendor id; every model has its own product id except 3 and 5, which share one.
constexpr int kVendor = 0x3A21;
} // namespace

// Row fields follow the struct: id, name, vid, pid, code table, page-mode Y low and high bytes,
// columns and condensed columns. Ids are not array indexes: the last row, at index 10, has id 11.
const std::array<ModeloImpressora, 11> MODELOS{{
    {0, "Z3", kVendor, 0x0100, 16, 15, 0, 48, 64},
    {1, "Z2", kVendor, 0x0101, 16, 15, 0, 48, 64},
    {2, "ZQ", kVendor, 0x0102, 16, 180, 1, 48, 64},
    {3, "RV-5520", kVendor, 0x0103, 16, 150, 1, 42, 56},
    {4, "MODUPAY", kVendor, 0x0104, 16, 15, 0, 48, 64},
    {5, "W17", kVendor, 0x0103, 16, 15, 0, -1, -1},
    {6, "W17MAX", kVendor, 0x0106, 16, 15, 0, -1, -1},
    {7, "NC-3100", kVendor, 0x0107, 16, 15, 0, 42, 56},
    {8, "NC-1700", kVendor, 0x0108, 16, 15, 0, 48, 64},
    {9, "GH500", kVendor, 0x0109, 16, 15, 0, 48, 64},
    {11, "PL096-30", kVendor, 0x0111, 16, 15, 0, -1, -1},
}};

// Only one layout version is listed.
const QStringList VERSOES_NFCE{QStringLiteral("4.00")};

// The first row in table order wins. The comparison is exact and case-sensitive.
const ModeloImpressora* modeloPorNome(const QString& name) {
    for (const auto& row : MODELOS)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

const ModeloImpressora* modeloPorId(int id) {
    for (const auto& row : MODELOS)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace orn
