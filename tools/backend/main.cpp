// quorvel_backend: the backend stand-in as a program, for the demo and for manual checks.
// Usage: quorvel_backend [--port N]   (0 or no option: a free port). Prints the port it listens
// on, serves until SIGINT or SIGTERM, then stops cleanly.

#include "tools/backend/backend_server.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (argument.rfind("--port=", 0) == 0) {
            port = std::atoi(argument.c_str() + 7);
        } else {
            std::cerr << "usage: quorvel_backend [--port N]\n";
            return 2;
        }
    }
    // The signals are taken by sigwait below, so block them before the server's threads start.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    standin::BackendServer server;
    try {
        port = server.start(port);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    std::cout << "quorvel_backend listening on http://127.0.0.1:" << port << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    std::cout << "quorvel_backend stopped" << std::endl;
    return 0;
}
