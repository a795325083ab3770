#pragma once

#include <memory>
#include <string>

namespace platform {

// A shared library opened by path. It stays loaded for the rest of the process: code bound
// from it may be called at any time, so it is never unloaded.
class LoadedLibrary {
public:
    virtual ~LoadedLibrary() = default;
    // The address of the exported C function `name`, or nullptr when the library has none.
    virtual void* symbol(const char* name) const = 0;
};

class LibraryLoader {
public:
    virtual ~LibraryLoader() = default;
    // Opens the library at `path` (UTF-8, used exactly as given) with every symbol resolved
    // now. Returns nullptr on failure and then puts the system's reason in `error`.
    virtual std::unique_ptr<LoadedLibrary> load(const std::string& path, std::string& error) = 0;

    // The operating system's loader.
    static LibraryLoader& system();
    // How this system's shared library files end: ".so" or ".dll".
    static const char* fileSuffix();
};

} // namespace platform
