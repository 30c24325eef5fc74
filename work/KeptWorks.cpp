/*
 * Collects the works a folder keeps: each ".lmst" file is read, loaded and paired with its last
 * write time, both in seconds and as local time. A file that fails at one of these stages is
 * skipped, so a damaged one does not hide the others.
 */
#include "KeptWorks.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "RegularFile.h"
#include "WorkLoading.h"

namespace fs = std::filesystem;

namespace {

// The file clock has no conversion of its own before C++20; both clocks
// run at the same pace, so the distance from now carries over.
std::int64_t SecondsSince1970(fs::file_time_type written) {
    // Negative for a past time: a file written 60 seconds ago gives -60 s, which is then added to
    // the system clock's now.
    const auto sinceNow = written - fs::file_time_type::clock::now();
    const auto then = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow);
    return std::chrono::duration_cast<std::chrono::seconds>(then.time_since_epoch()).count();
}

}  // namespace

std::tm LocalTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fills the caller's own struct, not the shared one localtime returns.
    localtime_r(&time, &local);
    return local;
}

std::vector<RestorableWork> KeptWorksIn(const std::string& folder) {
    std::vector<RestorableWork> kept;
    std::error_code failed;
    // With the error code passed, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        std::error_code statFailed;
        if (entry.path().extension() != ".lmst" || !entry.is_regular_file(statFailed)) continue;
        const fs::file_time_type written = entry.last_write_time(statFailed);
        if (statFailed) continue;
        const FileBytes file = ReadRegularFile(entry.path().string(), kWorkFileLimit);
        if (file.status != FileRead::Read) continue;
        LoadedWork loaded = LoadWork(file.bytes);
        if (loaded.fault != WorkFault::None) continue;
        const std::int64_t seconds = SecondsSince1970(written);
        kept.push_back({RestorableSource::Kept, entry.path().string(), seconds, LocalTime(seconds), std::move(loaded.work)});
    }
    return kept;
}
