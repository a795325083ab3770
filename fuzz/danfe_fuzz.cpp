// The application's reading of an authorised fiscal document (a CF-e from the SAT device or
// an NFC-e from the backend) into the receipt model, and the fiscal receipt laid out from it
// as ESC/POS bytes. Both may only refuse with ReceiptError.
#include "core/receipts/custom_printer.h"
#include "core/receipts/danfe_parser.h"
#include "core/receipts/receipt_error.h"
#include "qt_application.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureQtApplication();
    try {
        const std::optional<danfe::Danfe> document = danfe::DanfeParser::_parseDanfe(
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
        if (document)
            CustomPrinter().bufferDanfe(*document);
    } catch (const ReceiptError&) {
        // A document that cannot be read or printed: the operator is told.
    }
    return 0;
}
