#pragma once
#include <string>
#include <string_view>

// A line as the script check reads it: without the spaces and tabs at its
// two ends. An empty result is a line that does not count.
std::string_view TrimmedLine(std::string_view line);

// What must match for two lines to be the same script: their commands,
// names and operators in order, with every number and string literal
// reduced to one mark, so that the values a user chose may differ. The
// spaces between the pieces do not matter. A sign that starts an argument
// belongs to its number. An object's handle, hsid(N), is a name: it says
// which object the line works on, and no page invites the user to change it.
std::string LineShape(std::string_view trimmed);
