/*
 * Loads shared libraries with dlopen and looks up exports with dlsym. No code here ever passes a
 * handle to dlclose, so a loaded library stays mapped after its LoadedLibrary object is destroyed.
 */
#include "platform/library_loader.h"

#include <dlfcn.h>

namespace platform {
namespace {

class PosixLoadedLibrary final : public LoadedLibrary {
public:
    explicit PosixLoadedLibrary(void* handle) : m_handle(handle) {}
    void* symbol(const char* name) const override { return ::dlsym(m_handle, name); }

private:
    void* m_handle;
};

class PosixLibraryLoader final : public LibraryLoader {
public:
    std::unique_ptr<LoadedLibrary> load(const std::string& path, std::string& error) override {
        // RTLD_NOW makes a missing dependency fail the load here rather than at the first call.
        // RTLD_LOCAL keeps this library's symbols out of lookups made by libraries loaded later.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = ::dlerror();
            // dlerror can return null, and the fallback text keeps `error` non-empty on failure.
            error = reason ? reason : "dlopen failed";
            return nullptr;
        }
        return std::make_unique<PosixLoadedLibrary>(handle);
    }
};

} // namespace

LibraryLoader& LibraryLoader::system() {
    static PosixLibraryLoader loader;
    return loader;
}

const char* LibraryLoader::fileSuffix() {
    return ".so";
}

} // namespace platform
