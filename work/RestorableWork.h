#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "WorkDocument.h"

// A work the user can go back to from the File menu.
enum class RestorableSource {
    Current,   // the work in the window now, for the list to show beside the others
    Recovery,  // a recovery file no running program owns
    Kept,      // a work kept as a document when File New or Open replaced it
};

struct RestorableWork {
    RestorableSource source;
    std::string path;  // the file; for the current work, its document
    std::int64_t written;  // when it was last written, in seconds since 1970
    std::tm local;         // the same, in local time
    Work work;
};

struct RestorableRow {
    std::size_t work;  // its index among the works given
    std::string text;
};

// The list the user picks from: one line per work, the current one first,
// then the newest first: "2027-01-03 07:45　58 行　テンプレート（自動保存）",
// the date and time, the script's line count, the first guided step or,
// without one, the script's first line, and where the work is. Blank works
// are left out (nothing comes back from them), and a kept work that is the
// current document.
std::vector<RestorableRow> RestorableRows(const std::vector<RestorableWork>& works);

// The first step that guided something, else the first line that holds
// anything, cut short; empty for a blank script.
std::string WorkSummary(const Work& work);

// Lines as the editor numbers them, an empty last line not counted.
std::size_t ScriptLineCount(const std::string& script);
