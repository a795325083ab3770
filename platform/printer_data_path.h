#pragma once

#include <string>

namespace platform {

// The printer library's configured data folder ("data_path" of "Orn"), UTF-8, exactly as
// stored; empty when nothing is configured or it cannot be read. Windows: the registry value
// HKEY_LOCAL_MACHINE\SOFTWARE\Orn\data_path, presence and value read in the same (64-bit)
// view. Elsewhere: key "data_path" of the system-scope settings file of organisation "Orn";
// the environment variable ORN_SETTINGS_FILE names another settings file (tests). Caller's
// thread; no side effects.
std::string printerDataPath();

} // namespace platform
