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
        calls = reinterpret_cast<int (*)(const char*)>(library->symbol("FakeSat_Calls"));
        connect = reinterpret_cast<void (*)(bool)>(library->symbol("FakeSat_Connect"));
        scriptLookUp = reinterpret_cast<void (*)(const char*)>(library->symbol("FakeSat_ScriptLookUp"));
        goAwayDuringNextCall = reinterpret_cast<void (*)()>(library->symbol("FakeSat_GoAwayDuringNextCall"));
        watchFile = reinterpret_cast<void (*)(const char*)>(library->symbol("FakeSat_WatchFile"));
        watchedAtCall = reinterpret_cast<const char* (*)()>(library->symbol("FakeSat_WatchedAtCall"));
    }
    std::unique_ptr<platform::LoadedLibrary> library;
    // The reply every later call answers with.
    void (*script)(const char*);
    // The last call: its function name and arguments joined by '|'.
    const char* (*lastCall)();
    // How many times the SAT function of that name has been called.
    int (*calls)(const char*);
    // Whether the library sees a device (it does until told otherwise).
    void (*connect)(bool);
    // The reply every later session look-up answers with (empty until scripted); "{own}",
    // "{asked}" and "{other}" in it stand for the look-up's session number, the one it asks
    // about and a third one.
    void (*scriptLookUp)(const char*);
    // The device goes away during the next sale or cancellation.
    void (*goAwayDuringNextCall)();
    // The file whose content each sale or cancellation notes as it comes, and that content
    // ("(none)" when there was no such file).
    void (*watchFile)(const char*);
    const char* (*watchedAtCall)();
};

} // namespace testsupport
