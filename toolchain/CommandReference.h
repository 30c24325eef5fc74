#pragma once
#include <string>
#include <vector>

// What a beginner reads of a name of HSP or of the E3D plug-in: how it is
// written and what it does, in one Japanese line. The help's pages of
// commands are made from this table.
struct CommandReference {
    const char* name;        // spelled as the name table spells it
    const char* parameters;  // as written after the name, "(…)" for a function
    const char* description;
};

// HSP's everyday names and the E3D commands the guide uses, in the order
// the help's index lists them.
const std::vector<CommandReference>& CommandReferences();

// Nothing for a name without a page; case and "@module" do not matter.
const CommandReference* FindCommandReference(const std::string& name);

// The file of the help page of a name in the table.
std::string CommandPageFile(const CommandReference& reference);
// The file of the index of all of them.
inline constexpr char kCommandIndexFile[] = "commands.html";
