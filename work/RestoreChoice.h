#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// What a recovery file that no running program owns holds, as a start sees
// it.
enum class RecoveryHolds {
    Blank,       // nothing of the user's: an empty script and no document
    Unsaved,     // work no other file holds: untitled, or changed since saved
    Saved,       // the work of a document that holds it all
    Unreadable,  // damaged, or too long for the editor
};

struct RecoveryCandidate {
    RecoveryHolds holds;
    std::int64_t written;  // when it was last written, in any one clock
};

// What a start does with the recovery files it found.
struct RestorePlan {
    // The file this run takes over, if any: its work is restored, or, when
    // it is unreadable, it is set aside and the user told.
    std::optional<std::size_t> takeOver;
    // Blank files, which hold nothing to come back to, and go.
    std::vector<std::size_t> discard;
};

// The newest file that may hold work no other file holds wins: an unsaved
// work comes back, an unreadable one is set aside and told rather than
// passed over in silence. Only when there is none does the newest saved
// document's work come back. A blank file never wins, however new: it is
// what a window that was never used leaves. Every other file stays where
// it is, for the list of restorable work.
RestorePlan ChooseRestore(const std::vector<RecoveryCandidate>& candidates);
