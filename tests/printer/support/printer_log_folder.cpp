/*
 * Gives the printer library a private data folder with logging on, and reads its log back. The
 * constructor writes a settings file whose data_path is the folder, exports that file for the
 * process through ORN_SETTINGS_FILE and creates the empty log; the destructor unsets the variable.
 * entries rereads and parses the whole log on each call, and messages filters that by level, so
 * results show whatever was written up to the call.
 */
#include "printer/support/printer_log_folder.h"

#include <cstdlib>
#include <sstream>

namespace printertest {

PrinterLogFolder::PrinterLogFolder() {
    const auto settings = m_folder.file("Orn.conf");
    testsupport::writeFile(settings, "[General]\ndata_path=" + m_folder.path().string() + "\n");
    ::setenv("ORN_SETTINGS_FILE", settings.c_str(), 1);
    clear();
}

PrinterLogFolder::~PrinterLogFolder() {
    ::unsetenv("ORN_SETTINGS_FILE");
}

std::string PrinterLogFolder::rawLog() const {
    return testsupport::readFile(m_folder.file("log_orn.txt"));
}

void PrinterLogFolder::clear() const {
    testsupport::writeFile(m_folder.file("log_orn.txt"), "");
}

void PrinterLogFolder::switchOff() const {
    std::filesystem::remove(m_folder.file("log_orn.txt"));
}

std::vector<LogEntry> PrinterLogFolder::entries() const {
    // "[<stamp>].....[<LEVEL>]<dots>[<message>]"; a message may span lines.
    std::vector<LogEntry> result;
    const std::string log = rawLog();
    const std::string opening = "].....[";
    std::size_t at = 0;
    // Example: "[t].....[INFO]..[hi]\n" gives level INFO and message hi. The last entry ends at
    // the final "]\n", so a message holding "]\n[" would be cut there.
    while ((at = log.find('[', at)) != std::string::npos) {
        const std::size_t stamp = log.find(opening, at);
        if (stamp == std::string::npos)
            break;
        const std::size_t levelStart = stamp + opening.size();
        const std::size_t levelEnd = log.find(']', levelStart);
        const std::size_t messageStart = log.find('[', levelEnd) + 1;
        std::size_t end = log.find("]\n[", messageStart);
        end = end == std::string::npos ? log.rfind("]\n") : end;
        result.push_back(
            {log.substr(levelStart, levelEnd - levelStart), log.substr(messageStart, end - messageStart)});
        at = end + 2;
    }
    return result;
}

std::vector<std::string> PrinterLogFolder::messages(const std::string& level) const {
    std::vector<std::string> result;
    for (const auto& entry : entries())
        if (entry.level == level)
            result.push_back(entry.message);
    return result;
}

} // namespace printertest
