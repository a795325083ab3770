#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The operating system's print spooler, reduced to what one RAW job needs: open a printer
// queue by name, start one document of datatype RAW, one page, write bytes, end the page and
// the document, close. One instance holds one printer at a time. Calls run on the caller's
// thread and block until the spooler has answered. Each returns the spooler's own result, 0
// (or "not positive" for endDocument) meaning failure; lastError() then gives the system's
// error number for the failing call (GetLastError on Windows, the IPP status on CUPS).
class RawSpooler {
public:
    virtual ~RawSpooler() = default;

    // Opens the printer queue `name` (UTF-8). Non-zero on success.
    virtual int openPrinter(const std::string& name) = 0;
    // Starts a RAW document titled `documentName` on the open printer: its job id, 0 on failure.
    virtual std::uint32_t startDocument(const std::string& documentName) = 0;
    // Non-zero on success.
    virtual int startPage() = 0;
    // Hands `size` bytes to the spooler; `written` receives how many it took. Non-zero on success.
    virtual int write(const unsigned char* data, std::uint32_t size, std::uint32_t& written) = 0;
    // Non-zero on success.
    virtual int endPage() = 0;
    // Positive on success; the job is then complete at the spooler.
    virtual int endDocument() = 0;
    // Non-zero on success; releases the printer whatever the state of its document.
    virtual int closePrinter() = 0;
    virtual unsigned long lastError() const = 0;
};

// The spooler of this operating system (winspool on Windows, CUPS elsewhere).
std::unique_ptr<RawSpooler> createRawSpooler();

} // namespace platform
