#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh private folder under the system temp folder, removed with everything in it on
// destruction. Free of Qt so every test executable can use it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Writes text to a file (replacing it) and reads a whole file back; both throw on failure.
void writeFile(const std::filesystem::path& file, const std::string& content);
std::string readFile(const std::filesystem::path& file);

} // namespace testsupport
