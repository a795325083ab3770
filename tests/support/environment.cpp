/*
 * Sets or removes environment variables, turning a failed call into a `std::system_error` that
 * carries `errno` and the name of the call.
 */
#include "support/environment.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace testsupport {
namespace {

// Any nonzero result counts as failure; success returns quietly.
void check(int result, const char* call) {
    if (result != 0)
        throw std::system_error(errno, std::generic_category(), call);
}

} // namespace

#if defined(_WIN32)

void setEnvironment(const std::string& name, const std::string& value) {
    check(_putenv_s(name.c_str(), value.c_str()), "_putenv_s");
}

void unsetEnvironment(const std::string& name) {
    // On Windows, an empty value removes the variable.
    check(_putenv_s(name.c_str(), ""), "_putenv_s");
}

#else

void setEnvironment(const std::string& name, const std::string& value) {
    check(::setenv(name.c_str(), value.c_str(), 1), "setenv");
}

void unsetEnvironment(const std::string& name) {
    check(::unsetenv(name.c_str()), "unsetenv");
}

#endif

} // namespace testsupport
