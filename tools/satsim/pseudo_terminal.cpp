/*
 * Opens a pseudo-terminal pair and holds both ends: the master non-blocking for the device side,
 * the slave in raw mode. A failure before the slave is set up closes whatever was opened and
 * throws with the saved errno.
 */
#include "tools/satsim/pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace satsim {

PseudoTerminal::PseudoTerminal() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        // errno is read before close(), because its ::close calls can overwrite it.
        const int code = errno;
        close();
        throw std::system_error(code, std::generic_category(), "pseudo-terminal");
    }
    char path[128] = {};
    ptsname_r(m_master, path, sizeof path);
    m_slavePath = path;
    m_slave = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (m_slave < 0 || tcgetattr(m_slave, &settings) != 0) {
        const int code = errno;
        close();
        throw std::system_error(code, std::generic_category(), "pseudo-terminal " + m_slavePath);
    }
    cfmakeraw(&settings); // no echo or line editing by the terminal itself
    tcsetattr(m_slave, TCSANOW, &settings);
}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::close() {
    if (m_master >= 0) {
        ::close(m_master);
        // Set to -1 so that the destructor, after an explicit close(), closes nothing a second
        // time.
        m_master = -1;
    }
    if (m_slave >= 0) {
        ::close(m_slave);
        m_slave = -1;
    }
}

} // namespace satsim
