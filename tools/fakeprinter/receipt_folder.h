#pragma once

#include <filesystem>
#include <string>

namespace fakeprinter {

// Where the fake printer puts what it prints, for a person to look at: each receipt as
// recibo_NNN.png, its preview, and recibo_NNN.txt, its decoded text, numbered from 001 in the
// order received. The folder is created when missing. Needs a QGuiApplication.
class ReceiptFolder {
public:
    explicit ReceiptFolder(std::filesystem::path folder);

    // Writes the receipt of these bytes; returns the picture's path. Throws
    // std::runtime_error when a file cannot be written.
    std::filesystem::path write(const std::string& bytes);

private:
    std::filesystem::path m_folder;
    int m_written = 0;
};

} // namespace fakeprinter
