#pragma once
#include <optional>
#include <string>

// The text of a header the tool chain ships for the common modules
// (hsp3util.as, hspmath.as), by its lower-case file name; nothing for any
// other name. A script includes one like a file of its own, and a file of
// that name beside the script comes first.
std::optional<std::string> ShippedHeader(const std::string& key);
