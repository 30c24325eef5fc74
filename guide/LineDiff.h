#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One step of the shortest way from one sequence of lines to another: a line
// both have, a line only the first has, or a line only the second has.
struct DiffStep {
    enum Kind { Both, OnlyA, OnlyB } kind;
    std::int32_t a;  // index into the first sequence: the line, or the next one for OnlyB
    std::int32_t b;  // index into the second sequence: the line, or the next one for OnlyA
};

// Myers' diff over lines given as numbers (equal lines, equal numbers): the
// fewest lines added and removed, and among those the one that keeps the
// lines both have as early as it can. The common head and tail are taken
// off first, so texts that differ in a few places cost little more than
// reading them. Nothing comes back when more than maxChanges lines would
// have to be added or removed.
std::optional<std::vector<DiffStep>> DiffLines(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                                               std::size_t maxChanges);
