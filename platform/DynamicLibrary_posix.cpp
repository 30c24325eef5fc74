#include <dlfcn.h>

#include "DynamicLibrary.h"

namespace {

class PosixLibrary : public DynamicLibrary {
public:
    explicit PosixLibrary(void* handle) : m_handle(handle) {}
    ~PosixLibrary() override { dlclose(m_handle); }
    PosixLibrary(const PosixLibrary&) = delete;
    PosixLibrary& operator=(const PosixLibrary&) = delete;

    void* FindSymbol(const std::string& name) const override { return dlsym(m_handle, name.c_str()); }

private:
    void* m_handle;
};

}  // namespace

std::unique_ptr<DynamicLibrary> LoadDynamicLibrary(const std::string& path) {
    // Resolve everything now, so that a broken library fails here and not in
    // the middle of a command; keep its names out of the program's scope.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    return std::make_unique<PosixLibrary>(handle);
}
