#pragma once
#include <string>
#include <vector>

// The candidate closest to a misspelt word by edit distance, letters of
// either case counting as the same; of equally close ones the one that
// shares the longest beginning with the word, then the earliest.
std::string NearestName(const std::string& word, const std::vector<std::string>& candidates);
