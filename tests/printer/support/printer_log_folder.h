#pragma once

#include "support/temp_folder.h"

#include <string>
#include <vector>

namespace printertest {

// One line of the printer library's log, split into its level field and message.
struct LogEntry {
    std::string level; // "COMANDOSENVIADOS", "FUNCAO", "INFO" or "LOGINDEFINIDO"
    std::string message;
};

// A private data folder for the printer library with logging switched on: a settings file
// naming the folder as "data_path" (through ORN_SETTINGS_FILE) and an empty "log_orn.txt".
// Free of Qt, so a plain program loading the library can use it too.
class PrinterLogFolder {
public:
    PrinterLogFolder();
    ~PrinterLogFolder();
    PrinterLogFolder(const PrinterLogFolder&) = delete;
    PrinterLogFolder& operator=(const PrinterLogFolder&) = delete;

    const std::filesystem::path& path() const { return m_folder.path(); }
    std::string rawLog() const;
    std::vector<LogEntry> entries() const;
    // Messages of one level, in order.
    std::vector<std::string> messages(const std::string& level) const;
    // Empties the log (logging stays on).
    void clear() const;
    // Removes the log file, which switches logging off until the next clear().
    void switchOff() const;

private:
    testsupport::TempFolder m_folder;
};

} // namespace printertest
