// A program that loads the SAT library, starts a command on a second thread against a device
// that never answers, and exits while that command waits for the device. The end-to-end test
// times how long the exit takes.
//   sat_exit_probe <library> <folder for the simulated device>
// Exit status: 0 after a normal exit; 3 the library did not load; 4 the command never reached
// the device.
#include "tools/satsim/sat_simulator.h"

#include <dlfcn.h>

#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    satsim::SatSimulator simulator(argv[2]);
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::Silent;
    simulator.setOptions(options);
    setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
    setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 3;
    using Command = char* (*)(int, const char*);
    using Release = void (*)(char*);
    const auto command = reinterpret_cast<Command>(dlsym(library, "ConsultarStatusOperacional"));
    const auto release = reinterpret_cast<Release>(dlsym(library, "DesalocarString"));
    std::thread([command, release] {
        release(command(1, satsim::SatResponder::kDefaultActivationCode));
    }).detach();
    if (!simulator.waitForRequests(1, std::chrono::seconds(5)))
        return 4;
    // The simulated device stays plugged in and silent: only the library's unload at exit
    // can end the command's wait.
    std::exit(0);
}
