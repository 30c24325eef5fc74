#pragma once
#include <string>
#include <vector>

// The candidate closest to a misspelt word by edit distance; of equally
// close ones the one that shares the longest beginning with the word, then
// the earliest. Word and candidates are compared byte for byte, so both are
// given in the same form (NameKey).
std::string NearestName(const std::string& word, const std::vector<std::string>& candidates);
