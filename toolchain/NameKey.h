#pragma once
#include <string>

// HSP names ignore the case of their letters. A name may carry its module
// after an '@': "name@" is the global one, "name@mod" the one of module mod.
struct QualifiedName {
    std::string base;   // lower case
    bool qualified = false;
    std::string module; // lower case; empty with qualified means global
};

QualifiedName SplitName(const std::string& name);
