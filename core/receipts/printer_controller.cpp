/*
 * Turns fiscal XML into the receipt model and sends either receipt layout through one RAW print
 * job, reporting success on the snackbar.
 */
#include "core/receipts/printer_controller.h"

#include "core/receipts/cupom_printer.h"
#include "core/receipts/custom_printer.h"
#include "core/receipts/danfe_parser.h"
#include "core/receipts/raw_printer.h"
#include "core/runtime/navigation.h"

#include <QDebug>

namespace {

const QString kPrintFailed = QStringLiteral("Erro na impresão, tente novamente");
const QString kPrinted = QStringLiteral("Cupom impresso com sucesso.");

} // namespace

PrinterController::PrinterController(SpoolerFactory spoolers) : m_spoolers(std::move(spoolers)) {}

std::optional<danfe::Danfe> PrinterController::parseXml(const QString& xml) {
    try {
        // Every std::exception from parsing, ReceiptError included, is logged and becomes nothing.
        return danfe::DanfeParser::_parseDanfe(xml);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Fiscal document not readable:" << error.what();
        return std::nullopt;
    }
}

void PrinterController::printNFE(const danfe::Danfe& danfe) const {
    print(CustomPrinter().bufferDanfe(danfe));
}

void PrinterController::printCustomLayout(const Json& document) const {
    print(CupomPrinter().bufferDanfe(document));
}

void PrinterController::print(const QByteArray& bytes) const {
    // Each job gets a fresh spooler from the factory, since RawPrinter takes ownership of it.
    RawPrinter printer(QLatin1String(kPrinterName), m_spoolers());
    // The whole receipt goes as one chunk; a failed spooler step throws its own ReceiptError
    // instead of reaching this message.
    if (!printer.printLines({bytes}))
        throw ReceiptError(kPrintFailed);
    routes::Navigation::instance().showSnackbar(kPrinted);
}
