// The fake printer as a program for the demo and for trying the library by hand:
//   fakeprinter [--model NAME] (--tcp [--port N] | --pty | --usb ROOT)
// prints where it listens, then the hexadecimal of every byte it receives, until stopped.
#include "tools/fakeprinter/fake_printer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void stop(int) {
    g_stop = 1;
}

int usage() {
    std::cerr << "usage: fakeprinter [--model NAME] (--tcp [--port N] | --pty | --usb ROOT)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string model = "Z3";
    std::string transport;
    std::string root;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--model" && i + 1 < argc)
            model = argv[++i];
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
    while (!g_stop) {
        printer.waitForBytes(shown + 1, std::chrono::milliseconds(200));
        const std::string bytes = printer.received();
        for (; shown < bytes.size(); ++shown)
            std::printf("%02X", static_cast<unsigned char>(bytes[shown]));
        std::fflush(stdout);
    }
    std::printf("\n");
    return 0;
}
