// The spooler on Linux is CUPS: the printer queue is a CUPS destination of the server that
// libcups names (CUPS_SERVER, client.conf or the local socket), reached on a connection of
// its own for every job, and the document is sent as application/vnd.cups-raw.
#include "platform/raw_spooler.h"

#include <cups/cups.h>

namespace platform {
namespace {

constexpr int kConnectTimeoutMs = 30000;

class CupsRawSpooler final : public RawSpooler {
public:
    ~CupsRawSpooler() override { closePrinter(); }

    int openPrinter(const std::string& name) override {
        closePrinter();
        cupsSetServer(nullptr); // read the server afresh for every job
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr);
        if (!m_http)
            return fail(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
        cups_dest_t* destination = cupsGetNamedDest(m_http, name.c_str(), nullptr);
        if (!destination) {
            closePrinter();
            return fail(IPP_STATUS_ERROR_NOT_FOUND);
        }
        cupsFreeDests(1, destination);
        m_name = name;
        return 1;
    }

    std::uint32_t startDocument(const std::string& documentName) override {
        if (!m_http)
            return static_cast<std::uint32_t>(fail(IPP_STATUS_ERROR_NOT_POSSIBLE));
        m_job = cupsCreateJob(m_http, m_name.c_str(), documentName.c_str(), 0, nullptr);
        if (m_job <= 0)
            return static_cast<std::uint32_t>(fail(IPP_STATUS_ERROR_NOT_POSSIBLE));
        if (cupsStartDocument(m_http, m_name.c_str(), m_job, documentName.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            const int result = fail(IPP_STATUS_ERROR_NOT_POSSIBLE);
            cancelJob();
            return static_cast<std::uint32_t>(result);
        }
        m_documentOpen = true;
        return static_cast<std::uint32_t>(m_job);
    }

    // A RAW document has no pages at CUPS.
    int startPage() override { return m_documentOpen ? 1 : fail(IPP_STATUS_ERROR_NOT_POSSIBLE); }
    int endPage() override { return m_documentOpen ? 1 : fail(IPP_STATUS_ERROR_NOT_POSSIBLE); }

    int write(const unsigned char* data, std::uint32_t size, std::uint32_t& written) override {
        written = 0;
        if (!m_documentOpen)
            return fail(IPP_STATUS_ERROR_NOT_POSSIBLE);
        if (cupsWriteRequestData(m_http, reinterpret_cast<const char*>(data), size) != HTTP_STATUS_CONTINUE) {
            m_writeFailed = true;
            return fail(IPP_STATUS_ERROR_INTERNAL);
        }
        written = size;
        return 1;
    }

    // A document whose bytes did not all arrive is cancelled rather than printed in part.
    int endDocument() override {
        if (!m_documentOpen)
            return fail(IPP_STATUS_ERROR_NOT_POSSIBLE);
        m_documentOpen = false;
        if (m_writeFailed) {
            cupsFinishDocument(m_http, m_name.c_str());
            cancelJob();
            return fail(IPP_STATUS_ERROR_INTERNAL);
        }
        if (cupsFinishDocument(m_http, m_name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
            return fail(IPP_STATUS_ERROR_INTERNAL);
        m_job = 0;
        return 1;
    }

    int closePrinter() override {
        if (m_http)
            httpClose(m_http);
        m_http = nullptr;
        m_documentOpen = false;
        m_writeFailed = false;
        m_job = 0;
        return 1;
    }

    unsigned long lastError() const override { return m_lastError; }

private:
    // Keeps CUPS's own status when it has one, else the given one.
    int fail(ipp_status_t fallback) {
        const ipp_status_t status = cupsLastError();
        m_lastError = static_cast<unsigned long>(status > IPP_STATUS_OK_EVENTS_COMPLETE ? status : fallback);
        return 0;
    }

    void cancelJob() {
        if (m_job > 0)
            cupsCancelJob2(m_http, m_name.c_str(), m_job, 0);
        m_job = 0;
    }

    http_t* m_http = nullptr;
    std::string m_name;
    int m_job = 0;
    bool m_documentOpen = false;
    bool m_writeFailed = false;
    unsigned long m_lastError = 0;
};

} // namespace

std::unique_ptr<RawSpooler> createRawSpooler() {
    return std::make_unique<CupsRawSpooler>();
}

} // namespace platform
