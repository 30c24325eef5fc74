/*
 * Keeps a command's first spelling: emplace ignores a key already there.
 */
#include "Declarations.h"

#include "Names.h"

void Declarations::AddCommand(const std::string& name) { commands.emplace(NameKey(name), name); }
