#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "HspEntryPoints.h"

// What the fake compiler library saw and how it is told to answer. One
// recorder serves the whole test program, as the library is process-wide.
struct FakeHspRecorder {
    std::vector<std::string> lookups;     // symbol names asked for, in order
    std::vector<std::string> calls;       // e.g. hsc_ini(0, "hsptmp", 0, 0)
    std::map<HspEntry, std::int32_t> results;  // answers other than 0
    std::set<std::string> missing;        // symbols the library lacks
    std::string runtimeName;              // what hsc3_getruntime fills in
    std::string messages;                 // what hsc_getmes copies, code page 932
    std::string scriptAtCompile;          // "hsptmp" as hsc_comp found it
    bool unloaded = false;

    void Clear() { *this = FakeHspRecorder(); }
};

FakeHspRecorder& Fake();

// A library whose 17 entry points record their calls in Fake().
class FakeHspLibrary : public DynamicLibrary {
public:
    ~FakeHspLibrary() override { Fake().unloaded = true; }
    void* FindSymbol(const std::string& name) const override;
};
