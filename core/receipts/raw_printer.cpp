/*
 * Wraps the spooler's calls for one RAW job; setup failures throw from _startRawPrintJob, while
 * failures after the job is open pass through printLines, which ends the page and the job before
 * rethrowing.
 */
#include "core/receipts/raw_printer.h"

#include "core/receipts/receipt_error.h"

namespace {

[[noreturn]] void failStep(const char* step, long long status, unsigned long error) {
    // The message names the step and both numbers, as in "OpenPrint error, status: 0, error: 5".
    throw ReceiptError(QStringLiteral("%1 error, status: %2, error: %3")
                           .arg(QLatin1String(step))
                           .arg(status)
                           .arg(static_cast<qulonglong>(error)));
}

} // namespace

RawPrinter::RawPrinter(QString name, std::unique_ptr<platform::RawSpooler> spooler)
    : m_name(std::move(name)), m_spooler(std::move(spooler)) {}

bool RawPrinter::printLines(const std::vector<QByteArray>& chunks) {
    if (chunks.empty())
        return false;
    // Called outside the try: when it throws, either nothing is open yet or it has already closed
    // the printer itself.
    _startRawPrintJob();
    bool ok = false;
    try {
        ok = _startRawPrintPage();
        for (const QByteArray& chunk : chunks) {
            // A page that did not start stops the writing, yet the page and the job are still
            // ended below.
            if (!ok)
                break;
            ok = _printRawData(chunk);
        }
    } catch (const ReceiptError&) {
        _endRawPrintPage();
        _endRawPrintJob();
        throw;
    }
    _endRawPrintPage();
    _endRawPrintJob();
    return ok;
}

void RawPrinter::_startRawPrintJob() {
    const int opened = m_spooler->openPrinter(m_name.toStdString());
    if (opened == 0)
        failStep("OpenPrint", opened, m_spooler->lastError());
    const std::uint32_t job = m_spooler->startDocument(m_name.toStdString());
    if (job == 0) {
        // The error number is taken before closePrinter runs, so it reports the StartDocument
        // failure.
        const unsigned long error = m_spooler->lastError();
        m_spooler->closePrinter();
        failStep("StartDocPrinter", job, error);
    }
}

bool RawPrinter::_startRawPrintPage() {
    return m_spooler->startPage() != 0;
}

bool RawPrinter::_printRawData(const QByteArray& chunk) {
    const auto size = static_cast<std::uint32_t>(chunk.size());
    std::uint32_t written = 0;
    const int result =
        m_spooler->write(reinterpret_cast<const unsigned char*>(chunk.constData()), size, written);
    // Only a short write throws; a full write whose call returned zero yields false instead.
    if (written != size)
        failStep("WritePrinter", result, m_spooler->lastError());
    return result != 0;
}

void RawPrinter::_endRawPrintPage() {
    m_spooler->endPage();
}

// The printer is closed even when the spooler refuses to end the document, so no handle or
// connection outlives the job.
void RawPrinter::_endRawPrintJob() {
    m_spooler->endDocument();
    m_spooler->closePrinter();
}
