#pragma once

#include "platform/raw_spooler.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// What a fake spooler was asked, shared with the test after the spooler is handed away.
struct SpoolerLog {
    std::vector<std::string> calls; // "open PRINTER_QUORVEL", "startDocument …", "startPage", …
    std::string written;            // every byte the spooler took
};

// A spooler that records its calls; `failing` names the one call that fails ("open",
// "startDocument", "startPage", "write", "endPage", "endDocument", "close"), with `error` as
// its error number. `shortWrite` makes a successful write take one byte less than given.
class FakeRawSpooler final : public platform::RawSpooler {
public:
    FakeRawSpooler(std::shared_ptr<SpoolerLog> log, std::string failing = {}, bool shortWrite = false)
        : m_log(std::move(log)), m_failing(std::move(failing)), m_shortWrite(shortWrite) {}

    int openPrinter(const std::string& name) override { return step("open " + name, "open"); }
    std::uint32_t startDocument(const std::string& documentName) override {
        return step("startDocument " + documentName, "startDocument") ? 7 : 0;
    }
    int startPage() override { return step("startPage", "startPage"); }
    int write(const unsigned char* data, std::uint32_t size, std::uint32_t& written) override {
        written = 0;
        if (!step("write " + std::to_string(size), "write"))
            return 0;
        written = m_shortWrite && size > 0 ? size - 1 : size;
        m_log->written.append(reinterpret_cast<const char*>(data), written);
        return 1;
    }
    int endPage() override { return step("endPage", "endPage"); }
    int endDocument() override { return step("endDocument", "endDocument"); }
    int closePrinter() override { return step("close", "close"); }
    unsigned long lastError() const override { return m_lastError; }

    static constexpr unsigned long kError = 1801;

private:
    int step(const std::string& call, const char* kind) {
        m_log->calls.push_back(call);
        if (m_failing != kind)
            return 1;
        m_lastError = kError;
        return 0;
    }

    std::shared_ptr<SpoolerLog> m_log;
    std::string m_failing;
    bool m_shortWrite;
    unsigned long m_lastError = 0;
};

} // namespace testsupport
