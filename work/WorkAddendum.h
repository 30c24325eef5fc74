#pragma once
#include <cstdint>
#include <string>

#include "WorkDocument.h"

// A large work is not written whole to its recovery file about once a
// second while the user types: the file keeps the steps and the script of
// its last whole write, and a small addendum beside it, replaced on every
// save, holds what changed since (the steps recorded after the file's, and
// the script, document and mark as they are now). Each of the two is
// replaced whole, so a kill at any moment leaves both readable; an addendum
// names the file it belongs to by the file's size and checksum, so one left
// over from an older file is never applied to a newer one.

// What names a work file written whole.
struct WorkFileIdentity {
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
    std::uint32_t steps = 0;
};
WorkFileIdentity IdentityOf(const std::string& encodedWork, std::uint32_t steps);

// `later` holds only the steps recorded after the file's.
std::string EncodeWorkAddendum(const WorkFileIdentity& file, const Work& later);

// The work the file and its addendum hold together, encoded as a work file
// is; the file's bytes as they are when the addendum is not one of its own
// or is damaged.
std::string WithAddendum(const std::string& file, const std::string& addendum);
