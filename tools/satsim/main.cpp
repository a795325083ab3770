// quorvel_satsim: a SAT device on a pseudo-terminal, for the demo and for manual tests.
//   quorvel_satsim [--publish DIR] [--echo] [--crlf] [--delay-ms N] [--chunk N]
//                  [--mode normal|silent|garbage|echo-only|other-session|flood|request-lost|reply-lost|
//                          reply-lost-and-gone|reply-withheld|document-damaged] [--activation-code CODE]
// SIGUSR1 unplugs the device, SIGUSR2 plugs it in again, SIGINT or SIGTERM end it.
#include "tools/satsim/sat_simulator.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <map>

namespace {

struct Arguments {
    // Empty when --publish is not given, and main then prints no export lines.
    std::filesystem::path publishRoot;
    std::string activationCode = satsim::SatResponder::kDefaultActivationCode;
    satsim::SimulatorOptions options;
};

// Returns false on an unknown option, a value option with nothing after it or an unknown mode;
// main then prints the usage and exits with 2. A later option overrides an earlier one.
bool parse(int argc, char** argv, Arguments& arguments) {
    static const std::map<std::string, satsim::AnswerMode> modes = {
        {"normal", satsim::AnswerMode::Normal},
        {"silent", satsim::AnswerMode::Silent},
        {"garbage", satsim::AnswerMode::Garbage},
        {"echo-only", satsim::AnswerMode::EchoOnly},
        {"other-session", satsim::AnswerMode::OtherSession},
        {"flood", satsim::AnswerMode::Flood},
        {"request-lost", satsim::AnswerMode::RequestLost},
        {"reply-lost", satsim::AnswerMode::ReplyLost},
        {"reply-lost-and-gone", satsim::AnswerMode::ReplyLostAndGone},
        {"reply-withheld", satsim::AnswerMode::ReplyWithheld},
        {"document-damaged", satsim::AnswerMode::DocumentDamaged}};
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--echo") {
            arguments.options.echo = true;
        } else if (option == "--crlf") {
            arguments.options.crlf = true;
        } else if (option == "--publish" && hasValue) {
            arguments.publishRoot = argv[++i];
        } else if (option == "--delay-ms" && hasValue) {
            // A non-numeric value makes std::stoi or std::stoul throw, which main reports before
            // exiting with 1.
            arguments.options.replyDelay = std::chrono::milliseconds(std::stoi(argv[++i]));
        } else if (option == "--chunk" && hasValue) {
            arguments.options.chunkSize = std::stoul(argv[++i]);
        } else if (option == "--activation-code" && hasValue) {
            arguments.activationCode = argv[++i];
        } else if (option == "--mode" && hasValue && modes.count(argv[i + 1])) {
            arguments.options.mode = modes.at(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

void printRequest(const std::string& line) {
    // The fields after the session number hold the activation code: only the command code and
    // the session are shown.
    const std::size_t second = line.find('|', line.find('|') + 1);
    std::cout << "pedido: " << line.substr(0, second) << " (" << line.size() << " bytes)" << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    try {
        if (!parse(argc, argv, arguments)) {
            std::cerr
                << "uso: quorvel_satsim [--publish PASTA] [--echo] [--crlf] [--delay-ms N] [--chunk N]\n"
                   "       [--mode normal|silent|garbage|echo-only|other-session|flood|request-lost|\n"
                   "               reply-lost|reply-lost-and-gone|reply-withheld|document-damaged]\n"
                   "       [--activation-code C]\n";
            return 2;
        }
        sigset_t signals;
        sigemptyset(&signals);
        for (int number : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2}) {
            sigaddset(&signals, number);
        }
        // Threads created after this inherit the mask, so these four signals are never handled
        // asynchronously and stay pending until sigtimedwait takes them.
        pthread_sigmask(SIG_BLOCK, &signals, nullptr); // before the serving thread starts

        satsim::SatSimulator simulator(arguments.publishRoot, arguments.activationCode);
        simulator.setOptions(arguments.options);
        if (!arguments.publishRoot.empty()) {
            std::cout << "export MOVANE_SYSFS_ROOT=" << simulator.sysfsRoot().string() << "\n"
                      << "export MOVANE_DEV_DIR=" << simulator.deviceFolder().string() << "\n";
        }
        std::cout << "# SAT simulado na porta " << simulator.portPath() << std::endl;

        std::size_t shown = 0;
        // sigtimedwait returns -1 after at most 200 ms when no signal comes, so new requests are
        // printed about five times a second.
        const timespec tick{0, 200'000'000};
        for (;;) {
            const int received = sigtimedwait(&signals, nullptr, &tick);
            // requests() returns every request so far; shown counts those already printed, so each
            // is printed once.
            for (const std::vector<std::string> all = simulator.requests(); shown < all.size(); ++shown) {
                printRequest(all[shown]);
            }
            if (received == SIGUSR1) {
                simulator.unplug();
                std::cout << "# desconectado" << std::endl;
            } else if (received == SIGUSR2) {
                simulator.replug();
                std::cout << "# reconectado na porta " << simulator.portPath() << std::endl;
            } else if (received == SIGINT || received == SIGTERM) {
                // Returning ends the loop and destroys the simulator on the way out of main.
                return 0;
            }
        }
    } catch (const std::exception& error) {
        // Any exception, including those from std::stoi and std::stoul in parse, ends the program
        // with 1.
        std::cerr << "quorvel_satsim: " << error.what() << std::endl;
        return 1;
    }
}
