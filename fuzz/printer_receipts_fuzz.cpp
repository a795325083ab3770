// The printer library's three receipt calls with outside text arguments, printing on a USB
// printer whose device node is /dev/null: every byte is taken at once and nothing answers.
//
// Input: one byte choosing the call, one byte of flags (and CSC index), then the XML and,
// after a NUL, the second text (the sale's signature or the CSC).
#include "printer/core/impressora.h"
#include "qt_application.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A private sysfs-shaped folder holding one USB printer of model Z3 whose node is /dev/null,
// and a settings file with a data folder without log, so nothing is logged.
class NullUsbPrinter {
public:
    NullUsbPrinter() {
        char pattern[] = "/tmp/printer-fuzz-XXXXXX";
        m_root = ::mkdtemp(pattern);
        const fs::path device = m_root / "sys/devices/usb1/1-1";
        fs::create_directories(device / "1-1:1.0");
        fs::create_directories(m_root / "sys/class/usbmisc/lp0");
        fs::create_directories(m_root / "dev/usb");
        writeText(device / "idVendor", "3a21");
        writeText(device / "idProduct", "0100");
        fs::create_symlink(device / "1-1:1.0", m_root / "sys/class/usbmisc/lp0/device");
        fs::create_symlink("/dev/null", m_root / "dev/usb/lp0");
        writeText(m_root / "orn.ini", "[General]\ndata_path=" + m_root.string() + "\n");
        ::setenv("ORN_USB_SYSFS_ROOT", (m_root / "sys").c_str(), 1);
        ::setenv("ORN_USB_DEV_DIR", (m_root / "dev/usb").c_str(), 1);
        ::setenv("ORN_SETTINGS_FILE", (m_root / "orn.ini").c_str(), 1);
    }
    ~NullUsbPrinter() { fs::remove_all(m_root); }
    NullUsbPrinter(const NullUsbPrinter&) = delete;
    NullUsbPrinter& operator=(const NullUsbPrinter&) = delete;

private:
    fs::path m_root;
};

struct Printing {
    Printing() {
        if (impressora.AbreConexaoImpressora(1, "Z3", "", 0) != 0)
            std::abort();
    }
    NullUsbPrinter printer;
    orn::Impressora impressora;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureQtApplication();
    static Printing printing;
    if (size < 2)
        return 0;
    const int call = data[0] % 3;
    const int flags = data[1];
    const std::string texts(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t nul = texts.find('\0');
    const std::string xml = texts.substr(0, nul);
    const std::string second = nul == std::string::npos ? std::string() : texts.substr(nul + 1);

    orn::Impressora& impressora = printing.impressora;
    switch (call) {
    case 0:
        impressora.ImprimeXMLSAT(xml.c_str(), flags);
        break;
    case 1:
        impressora.ImprimeXMLCancelamentoSAT(xml.c_str(), second.c_str(), flags);
        break;
    default:
        impressora.ImprimeXMLNFCe(xml.c_str(), flags, second.c_str(), flags & 0x3F);
        break;
    }
    return 0;
}
