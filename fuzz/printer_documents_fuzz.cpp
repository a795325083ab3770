// The printer library's reading of fiscal XML: the CF-e SAT sale, the CF-e cancellation and
// the NFC-e documents read by element paths from any bytes, and each item laid out in rows.
#include "printer/receipts/cfe_cancelamento.h"
#include "printer/receipts/cfe_sat.h"
#include "printer/receipts/nfce.h"

#include <cstddef>
#include <cstdint>

namespace {

// Row widths of the printer models, and none at all.
constexpr int kWidths[] = {0, 56, 64};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<int>(size));

    orn::CFeSAT sale(xml);
    sale.parseAll();
    for (const orn::ItemSAT& item : sale.itens())
        for (const int width : kWidths)
            orn::CFeSAT::linhaItem(item, 48, width);

    orn::CFeCancelamento cancellation(xml);
    cancellation.parseAll();

    orn::NFCe nfce(xml);
    nfce.parseAll();
    for (const orn::ItemNFCe& item : nfce.itens())
        for (const int width : kWidths)
            orn::NFCe::linhaItem(item, 0, width);
    return 0;
}
