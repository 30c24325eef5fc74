#pragma once
#include <memory>
#include <string>

// A shared library loaded at run time. Freeing the object unloads it.
class DynamicLibrary {
public:
    virtual ~DynamicLibrary() = default;
    // The address of an exported name, or null when the library has none.
    virtual void* FindSymbol(const std::string& name) const = 0;
};

// Loads the library at a full path; null when it cannot be loaded.
std::unique_ptr<DynamicLibrary> LoadDynamicLibrary(const std::string& path);
