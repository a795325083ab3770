#pragma once

#include "core/receipts/danfe.h"
#include "core/text/json.h"
#include "platform/raw_spooler.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// Entry point of the print commands: reads fiscal XML into the receipt model, lays a receipt
// out and sends its bytes as one RAW job to the printer queue "PRINTER_QUORVEL". Runs on the
// UI thread; a job blocks it from opening the printer to closing it.
class PrinterController final {
public:
    using SpoolerFactory = std::function<std::unique_ptr<platform::RawSpooler>()>;

    static constexpr const char* kPrinterName = "PRINTER_QUORVEL";

    // Uses the operating system's spooler unless a factory is given (tests).
    explicit PrinterController(SpoolerFactory spoolers = platform::createRawSpooler);

    // The receipt model of an authorised CF-e or NF-e/NFC-e; nothing for any other document and
    // for any document that cannot be read. Never throws.
    static std::optional<danfe::Danfe> parseXml(const QString& xml);

    // Prints the fiscal receipt. Throws ReceiptError with the layout's or the spooler's failure,
    // or "Erro na impresão, tente novamente" when the job could not be written; on success
    // shows the snackbar "Cupom impresso com sucesso.".
    void printNFE(const danfe::Danfe& danfe) const;
    // The same for the receipt without fiscal value, from its document in the plain tree shape.
    void printCustomLayout(const Json& document) const;

private:
    void print(const QByteArray& bytes) const;

    SpoolerFactory m_spoolers;
};
