#pragma once

#include <string>

namespace satsim {

// A pseudo-terminal standing in for the device's serial port: the device side is the
// master, the port that programs open is the slave path. The slave is held open here too
// (in raw mode), so the terminal survives programs opening and closing it; closing the
// terminal hangs up every holder of the slave, as an unplugged device does.
class PseudoTerminal {
public:
    // Throws std::system_error when the system has no pseudo-terminal to give.
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Non-blocking descriptor of the device side; -1 once closed.
    int master() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }
    void close();

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

} // namespace satsim
