#pragma once

#include <string>

namespace testsupport {

// Sets or removes a variable of this process's environment, on every system (Windows knows no
// empty value: setting one removes the variable). Not thread-safe: call it before the code
// under test starts threads that read the environment.
void setEnvironment(const std::string& name, const std::string& value);
void unsetEnvironment(const std::string& name);

} // namespace testsupport
