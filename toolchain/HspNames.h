#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a name of HSP 3 (or of the E3D plug-in) is to a script, and how the
// compiled program reaches it.
enum class NameKind : std::uint8_t {
    Statement,       // shaped by the compiler itself: if, repeat, goto …
    Command,         // an instruction; id: the run-time's command table
    Function,        // a value written name(…); id: the run-time's function table
    SystemVariable,  // a value read by name alone; id: the run-time's function table too
    SystemValue,     // a value the interpreter keeps itself (cnt, stat …); id: SystemValueId
};

enum class NameOrigin : std::uint8_t { Hsp3, E3d };

struct HspName {
    std::string spelling;  // as HSP writes it
    std::string key;       // lower case, as names are compared
    NameKind kind;
    NameOrigin origin;
    // What the run-time program dispatches on; -1 for a name it cannot carry
    // out; 0 for a statement, which the compiler lays out itself.
    std::int32_t id;
};

// Every name of HSP 3 and of the E3D plug-in: the one table the compiler
// checks and compiles by and the run-time program builds its dispatch from.
const std::vector<HspName>& HspNames();

// Nothing for a name that is none of them; the key is lower case.
const HspName* FindHspName(const std::string& key);

// How many ids each of the run-time's tables has.
std::int32_t CommandIdCount();
std::int32_t FunctionIdCount();  // functions and system variables together
std::int32_t SystemValueIdCount();

// The name of the E3D plug-in's header, as the template includes it.
inline constexpr char kE3dHeader[] = "e3dhsp3.as";
// Always part of every script, so including it needs no file.
inline constexpr char kStandardHeader[] = "hspdef.as";
