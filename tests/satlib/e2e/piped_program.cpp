/*
 * Runs a child program through posix_spawn with two pipes, one into its standard input and one out
 * of its standard output, and exchanges newline-ended lines with it under deadlines. readLine
 * keeps any bytes read past a line feed in m_pending for the next call. wait reaps the child,
 * killing it first if it outlives the deadline, and clears m_pid so the destructor does not signal
 * a process already reaped; otherwise the destructor kills and reaps a child still running, then
 * closes both pipe ends.
 */
#include "satlib/e2e/piped_program.h"

#include "support/process_exit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace satlibtest {
namespace {

// Rounds up, so 1.5 ms left gives poll 2 ms; truncating a 0.3 ms remainder to 0 would make poll
// return without waiting. A deadline already passed gives 0.
int remainingMilliseconds(PipedProgram::Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - PipedProgram::Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

} // namespace

PipedProgram::PipedProgram(const std::vector<std::string>& argv) {
    int toProgram[2];
    int fromProgram[2];
    // O_CLOEXEC keeps all four ends out of the child across exec; the dup2 copies onto its
    // descriptors 0 and 1 do not carry the flag, so only those survive.
    if (::pipe2(toProgram, O_CLOEXEC) != 0 || ::pipe2(fromProgram, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toProgram[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromProgram[1], STDOUT_FILENO);
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const int spawned = posix_spawn(&m_pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toProgram[0]);
    ::close(fromProgram[1]);
    // The child's ends were closed just above, so once it exits nothing holds the write end of its
    // output pipe and read returns 0.
    m_input = toProgram[1];
    m_output = fromProgram[0];
    if (spawned != 0) {
        m_pid = -1;
        throw std::system_error(spawned, std::generic_category(), "posix_spawn " + argv.front());
    }
    ::signal(SIGPIPE, SIG_IGN); // a program that ended makes writeLine fail instead
}

PipedProgram::~PipedProgram() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    ::close(m_input);
    ::close(m_output);
}

std::optional<std::string> PipedProgram::readLine(Clock::time_point deadline) {
    for (;;) {
        // A line already buffered is returned without touching the pipe.
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        pollfd ready{m_output, POLLIN, 0};
        // A result of 0 is the deadline passing and a negative one is an error; both end the read.
        if (::poll(&ready, 1, remainingMilliseconds(deadline)) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t count = ::read(m_output, buffer, sizeof buffer);
        // 0 is the end of the child's output; any unterminated text left in m_pending is not
        // returned.
        if (count <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<std::size_t>(count));
    }
}

bool PipedProgram::writeLine(const std::string& line) {
    const std::string bytes = line + "\n";
    // A single write: a partial write counts as failure, as does EPIPE once the child has closed
    // its input, since SIGPIPE is ignored.
    return ::write(m_input, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

int PipedProgram::wait(Clock::time_point deadline) {
    const std::optional<int> status = testsupport::waitForExit(m_pid, deadline);
    if (!status) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    // Cleared in both cases so the destructor neither kills nor waits on this process again.
    m_pid = -1;
    return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

} // namespace satlibtest
