#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "RecordedStep.h"

// The user's work: the guide's steps and the editor's script, which belong
// together (the next arrow follows from the steps, and stands right only
// beside the script they led to). Documents (.lmst) and recovery files hold
// it in one format, written down in docs/work-format.md.
struct Work {
    std::vector<RecordedStep> steps;
    std::string script;  // UTF-8, the editor's line ends
    // Recovery files only: the document the work was last opened from or
    // saved to (empty for an untitled work), and whether the work has
    // changes that document does not hold.
    std::string documentPath;
    bool unsavedChanges = false;
};

inline constexpr std::uint32_t kWorkFormatVersion = 1;

// The largest work read: far beyond a beginner's game (which takes a few
// hundred steps and kilobytes), near enough that a file sent to the user
// can neither fill the memory nor stall the window with every save.
inline constexpr std::size_t kWorkFileLimit = 64u << 20;
inline constexpr std::uint32_t kWorkStepLimit = 1000000;

std::string EncodeWork(const Work& work);

enum class WorkFault {
    None,
    Empty,         // no bytes at all
    NotWork,       // another kind of file
    NewerVersion,  // written by a later version of the program
    TooLarge,      // past kWorkFileLimit or kWorkStepLimit
    Damaged,       // a work file, but cut short, altered, or inconsistent
};

struct DecodedWork {
    WorkFault fault = WorkFault::None;
    Work work;  // filled only when fault is None
};

// Takes the bytes apart and checks them; the steps' own sense (whether the
// guide could have recorded them) is the rebuild's business.
DecodedWork DecodeWork(const std::string& bytes);
