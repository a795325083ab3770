// quorvel_cupsd: a private CUPS server with one raw queue, for the demo.
//   quorvel_cupsd --folder DIR --queue NAME --printer-port N
// The queue sends each job to 127.0.0.1:N. Prints the CUPS_SERVER to give the programs that
// print, then serves until SIGINT or SIGTERM, when it stops the server.
#include "tools/cupsd/private_cupsd.h"

#include <csignal>
#include <iostream>
#include <string>

namespace {

struct Arguments {
    std::string folder;
    std::string queue;
    int printerPort = 0;
};

bool parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--folder")
            arguments.folder = argv[i + 1];
        else if (option == "--queue")
            arguments.queue = argv[i + 1];
        else if (option == "--printer-port")
            arguments.printerPort = std::stoi(argv[i + 1]);
        else
            return false;
    }
    return argc % 2 == 1 && !arguments.folder.empty() && !arguments.queue.empty() &&
           arguments.printerPort > 0;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    try {
        if (!parse(argc, argv, arguments)) {
            std::cerr << "uso: quorvel_cupsd --folder PASTA --queue FILA --printer-port PORTA\n";
            return 2;
        }
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);

        cupsd::PrivateCupsd server(arguments.folder);
        server.addRawQueue(arguments.queue, arguments.printerPort);
        std::cout << "export CUPS_SERVER=" << server.socket() << "\n# fila " << arguments.queue
                  << " enviando para 127.0.0.1:" << arguments.printerPort << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quorvel_cupsd: " << error.what() << std::endl;
        return 1;
    }
}
