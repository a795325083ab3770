#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace satlibtest {

// A program started with its standard input and output piped to this process, to follow a
// line protocol with it; its standard error stays this process's. Killed on destruction when
// still running.
class PipedProgram {
public:
    using Clock = std::chrono::steady_clock;

    // Starts argv[0] (a path) with the arguments and this process's environment. Throws
    // std::system_error when it cannot be started.
    explicit PipedProgram(const std::vector<std::string>& argv);
    ~PipedProgram();
    PipedProgram(const PipedProgram&) = delete;
    PipedProgram& operator=(const PipedProgram&) = delete;

    // The next line the program writes, without its line feed; nothing once its output ends
    // or when `deadline` passes first.
    std::optional<std::string> readLine(Clock::time_point deadline);
    // Writes `line` and a line feed to its standard input; false when the pipe is closed.
    bool writeLine(const std::string& line);
    // Its exit status once it ended; -1 when it did not end by `deadline` (it is killed then)
    // or ended by a signal.
    int wait(Clock::time_point deadline);

private:
    int m_pid = -1;
    int m_input = -1;  // our end of its standard input
    int m_output = -1; // our end of its standard output
    std::string m_pending;
};

} // namespace satlibtest
