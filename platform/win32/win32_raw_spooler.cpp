// The spooler on Windows: winspool, one RAW document per job on the named printer queue.
#include "platform/raw_spooler.h"

#include <windows.h>
#include <winspool.h>

#include <string>

namespace platform {
namespace {

// The explicit length means no terminator is counted in the result.
std::wstring wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
    return text;
}

class Win32RawSpooler final : public RawSpooler {
public:
    ~Win32RawSpooler() override { closePrinter(); }

    int openPrinter(const std::string& name) override {
        // Any handle from an earlier open is closed first. On failure the handle is cleared and
        // the error recorded, giving 0.
        closePrinter();
        std::wstring printer = wide(name);
        const BOOL result = OpenPrinterW(printer.data(), &m_printer, nullptr);
        if (!result) {
            m_printer = nullptr;
            return fail();
        }
        return result;
    }

    std::uint32_t startDocument(const std::string& documentName) override {
        std::wstring document = wide(documentName);
        // RAW makes the spooler hand the bytes to the printer unchanged.
        std::wstring datatype = L"RAW";
        DOC_INFO_1W info{};
        info.pDocName = document.data();
        info.pOutputFile = nullptr;
        info.pDatatype = datatype.data();
        const DWORD job = StartDocPrinterW(m_printer, 1, reinterpret_cast<LPBYTE>(&info));
        // Job id 0 means failure; the error is recorded for lastError.
        if (job == 0)
            fail();
        return job;
    }

    int startPage() override { return check(StartPagePrinter(m_printer)); }

    int write(const unsigned char* data, std::uint32_t size, std::uint32_t& written) override {
        DWORD count = 0;
        const BOOL result = WritePrinter(m_printer, const_cast<unsigned char*>(data), size, &count);
        written = count;
        // A short write counts as failed and flags the document for abort. The return is still
        // WritePrinter's own result, so callers compare `written` with `size`.
        if (!result || count != size) {
            m_writeFailed = true;
            fail();
        }
        return result;
    }

    int endPage() override { return check(EndPagePrinter(m_printer)); }
    // A document whose bytes did not all arrive is aborted rather than printed in part.
    int endDocument() override {
        if (m_writeFailed) {
            // Cleared so the next document starts unflagged. An aborted document returns 0 without
            // recording a new error.
            m_writeFailed = false;
            AbortPrinter(m_printer);
            return 0;
        }
        return check(EndDocPrinter(m_printer));
    }

    int closePrinter() override {
        // Nothing open counts as success.
        if (!m_printer)
            return 1;
        const BOOL result = ClosePrinter(m_printer);
        m_printer = nullptr;
        return check(result);
    }

    unsigned long lastError() const override { return m_lastError; }

private:
    // Must run straight after the failing call, before another system call replaces the thread's
    // last error.
    int fail() {
        m_lastError = GetLastError();
        return 0;
    }

    // Nonzero results pass through unchanged; 0 records the error.
    int check(BOOL result) { return result ? result : fail(); }

    HANDLE m_printer = nullptr;
    bool m_writeFailed = false;
    unsigned long m_lastError = 0;
};

} // namespace

// The spooler starts with no printer open, so openPrinter must come first.
std::unique_ptr<RawSpooler> createRawSpooler() {
    return std::make_unique<Win32RawSpooler>();
}

} // namespace platform
