#pragma once

#include "platform/raw_spooler.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// One RAW print job on a spooler queue: the printer is opened by name, one document (titled
// with the same name) with one page is started, each chunk is written by one call, then the
// page and the document are ended and the printer is closed, on every path.
class RawPrinter final {
public:
    RawPrinter(QString name, std::unique_ptr<platform::RawSpooler> spooler);

    // True when the page was started and every chunk was written; false for an empty list
    // (the printer is then not opened) or a page that could not be started. Throws
    // ReceiptError "OpenPrint error, …", "StartDocPrinter error, …" or "WritePrinter error, …"
    // with the spooler's result and error number when that step fails.
    bool printLines(const std::vector<QByteArray>& chunks);

private:
    void _startRawPrintJob();
    bool _startRawPrintPage();
    bool _printRawData(const QByteArray& chunk);
    void _endRawPrintPage();
    void _endRawPrintJob();

    QString m_name;
    std::unique_ptr<platform::RawSpooler> m_spooler;
};
