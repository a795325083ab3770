#pragma once

#include "platform/library_loader.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

// The controls the fake SAT library (tests/core/fiscal/fake_sat_library.cpp) exports next to the
// SAT functions. Loading the same file the application loads gives the same library, so the
// script set here is what the application's calls answer.
struct FakeSat {
    explicit FakeSat(const std::string& libraryPath) {
        std::string error;
        library = platform::LibraryLoader::system().load(libraryPath, error);
        if (!library)
            throw std::runtime_error(error);
        script = reinterpret_cast<void (*)(const char*)>(library->symbol("FakeSat_Script"));
        lastCall = reinterpret_cast<const char* (*)()>(library->symbol("FakeSat_LastCall"));
    }
    std::unique_ptr<platform::LoadedLibrary> library;
    // The reply every later call answers with.
    void (*script)(const char*);
    // The last call: its function name and arguments joined by '|'.
    const char* (*lastCall)();
};

} // namespace testsupport
