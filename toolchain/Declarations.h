#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The names a script and its headers declare, keyed by NameKey.
struct Declarations {
    std::map<std::string, std::string> commands;  // key -> spelling as declared
    std::set<std::string> macros;                 // #define names: anything may follow them
    std::set<std::string> defined;                // what #ifdef sees: macros and constants
    std::set<std::string> constants;              // #const and #enum names, which nothing may assign
    std::map<std::string, std::int64_t> values;   // integer constants, for #if
    std::vector<std::string> headerDefines;       // the #define lines of included headers, after '#'

    void AddCommand(const std::string& name);
};
