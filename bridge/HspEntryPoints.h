#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The entry points of the compiler library, in the order they are looked up.
enum class HspEntry : std::size_t {
    hsc_ini,
    hsc_refname,
    hsc_objname,
    hsc_comp,
    hsc_getmes,
    hsc_clrmes,
    hsc_ver,
    hsc_bye,
    pack_ini,
    pack_make,
    pack_exe,
    pack_opt,
    pack_rt,
    hsc3_getsym,
    hsc3_make,
    hsc3_getruntime,
    hsc3_run,
};

constexpr std::size_t kHspEntryCount = 17;

// Every entry point takes four pointer-sized arguments (numbers, or
// addresses of texts) and answers 0 for success.
using HspEntryPoint = std::int32_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

// The plain name of an entry point, as the library's documentation gives it.
const char* HspEntryName(HspEntry entry);

// The name the system's linker gives the entry point: decorated where
// standard-call names are ("_hsc_ini@16"), the plain name elsewhere.
std::string HspEntrySymbol(HspEntry entry);
