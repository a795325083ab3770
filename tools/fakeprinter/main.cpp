// The fake printer as a program for the demo and for trying the library by hand:
//   fakeprinter [--model NAME] [--receipts DIR] (--tcp [--port N] | --pty | --usb ROOT)
// prints where it listens, then the hexadecimal of every byte it receives, until stopped. With
// --receipts, each TCP connection that ends (a print server's job) is also written to DIR as a
// preview picture and its decoded text.
#include "tools/fakeprinter/fake_printer.h"
#include "tools/fakeprinter/receipt_folder.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void stop(int) {
    g_stop = 1;
}

int usage() {
    std::cerr
        << "usage: fakeprinter [--model NAME] [--receipts DIR] (--tcp [--port N] | --pty | --usb ROOT)\n";
    return 2;
}

// Writes the jobs that ended since the last call; returns how many are written in all.
std::size_t writeReceipts(const fakeprinter::FakePrinter& printer, fakeprinter::ReceiptFolder& folder,
                          std::size_t written) {
    const std::vector<std::string> jobs = printer.finishedConnections();
    for (; written < jobs.size(); ++written) {
        try {
            std::cerr << "recibo impresso: " << folder.write(jobs[written]).string() << std::endl;
        } catch (const std::exception& error) {
            std::cerr << "fakeprinter: " << error.what() << std::endl;
        }
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    std::string model = "Z3";
    std::string transport;
    std::string root;
    std::string receipts;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--model" && i + 1 < argc)
            model = argv[++i];
        else if (arg == "--receipts" && i + 1 < argc)
            receipts = argv[++i];
        else if (arg == "--port" && i + 1 < argc)
            port = std::atoi(argv[++i]);
        else if (arg == "--usb" && i + 1 < argc) {
            transport = arg;
            root = argv[++i];
        } else if (arg == "--tcp" || arg == "--pty")
            transport = arg;
        else
            return usage();
    }
    if (transport.empty())
        return usage();
    // The previews are drawn with Qt's fonts; nothing is ever shown on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    std::optional<fakeprinter::ReceiptFolder> folder;
    if (!receipts.empty())
        folder.emplace(receipts);
    fakeprinter::FakePrinter printer(model);
    if (transport == "--tcp")
        std::cout << "tcp 127.0.0.1 " << printer.listenTcp(port) << std::endl;
    else if (transport == "--pty")
        std::cout << "pty " << printer.openPty() << std::endl;
    else {
        printer.publishUsb(root, 0x3A21, 0x0100);
        std::cout << "usb ORN_USB_SYSFS_ROOT=" << root << "/sys ORN_USB_DEV_DIR=" << root << "/dev/usb"
                  << std::endl;
    }
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    std::size_t shown = 0;
    std::size_t written = 0;
    while (!g_stop) {
        if (folder)
            written = writeReceipts(printer, *folder, written);
        printer.waitForBytes(shown + 1, std::chrono::milliseconds(200));
        const std::string bytes = printer.received();
        for (; shown < bytes.size(); ++shown)
            std::printf("%02X", static_cast<unsigned char>(bytes[shown]));
        std::fflush(stdout);
    }
    std::printf("\n");
    return 0;
}
