/*
 * Keeps track of which document and recovery file the current work belongs to, and does the
 * reading and writing that follows from it. Opened and Changed set the document path and the mark
 * of changes; SaveRecovery compares these, the script and the step count with what the recovery
 * file last took, and writes only a difference. The result of that write then decides what
 * ClosingQuestion and Closing do. Reading goes through LoadWork, followed by checks on what the
 * editor can hold. Failures come back as text for the user, with an empty string for success.
 */
#include "WorkSession.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

#include "DurableFile.h"
#include "HspScriptFile.h"
#include "KeptWorks.h"
#include "RegularFile.h"
#include "RecoveryStore.h"
#include "WorkFolders.h"
#include "WorkTexts.h"

namespace {

// An error number from the file system goes before the fault, since nothing was decoded then.
// EFBIG shares its text with a work that DecodeWork finds too large, and whatever has no text of
// its own is told as damaged.
std::string OpenFailure(const std::string& path, int error, WorkFault fault) {
    if (error == EFBIG) return FillInText(WorkText::kOpenTooLarge, path);
    if (error != 0) return FillInText(WorkText::kOpenUnreadable, path, FileErrorText(error));
    switch (fault) {
    case WorkFault::NotWork: return FillInText(WorkText::kOpenNotWork, path);
    case WorkFault::TooLarge: return FillInText(WorkText::kOpenTooLarge, path);
    case WorkFault::NewerVersion: return FillInText(WorkText::kOpenNewerVersion, path);
    default: return FillInText(WorkText::kOpenDamaged, path);
    }
}

// The name a kept work takes in its folder: its time, and a number when a
// work of the same second is kept there already. The name is taken by
// creating the file, so that two programs keeping a work in the same
// second never write under one name.
constexpr int kKeptNameTries = 1000;

struct KeptFile {
    std::string path;
    int error = 0;
};

// `name` must end in .lmst, as the number goes before the extension: the second work of one second
// becomes "作業 2026-12-18 21.30.05 (2).lmst".
KeptFile CreateKeptFile(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string stem = name.substr(0, name.size() - std::string(".lmst").size());
    KeptFile kept;
    for (int n = 1; n <= kKeptNameTries; ++n) {
        kept.path = folder + "/" + (n == 1 ? name : stem + " (" + std::to_string(n) + ").lmst");
        kept.error = CreateFileDurably(kept.path, bytes);
        // Only a name already taken is worth another try; any other error would meet the next name
        // too. When all the tries find a taken name, EEXIST itself is returned as the error.
        if (kept.error != EEXIST) break;
    }
    return kept;
}

// The editor's text ends at the first NUL byte: a script holding one would
// show cut off, and be saved cut off.
bool HoldsNulBytes(const std::string& script) { return script.find('\0') != std::string::npos; }

// Below this many steps a work's recovery file is written whole with every
// save: well under a megabyte, written in less than a frame. Past it, the
// steps recorded since the file's last whole write go into its addendum,
// until there are this many of them again.
constexpr std::size_t kWholeFileSteps = 1 << 15;
constexpr std::size_t kAddendumSteps = 1 << 15;

bool NamesADocument(const std::string& path) {
    const std::filesystem::path named(path);
    // The extension is compared exactly, so .LMST does not count, and neither does a file named
    // just ".lmst", which has no extension to std::filesystem.
    if (!named.is_absolute() || named.extension() != ".lmst") return false;
    std::error_code failed;
    // symlink_status looks at the link itself, so a symbolic link is refused even when it leads to
    // a regular file. A file that does not exist is accepted: the document may have been deleted
    // since. When the status cannot be found out, the type is neither of the two and the path is
    // refused.
    const std::filesystem::file_status status = std::filesystem::symlink_status(named, failed);
    return status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::regular;
}

std::string UnstorableNotice(const HspScriptFile& file) {
    return file.unstorableLine == 0 ? std::string()
                                    : FillInText(WorkText::kHspScriptUnstorable, std::to_string(file.unstorableLine));
}

}  // namespace

// `fitsTheEditor` must hold a function: it is called without a test, and an empty std::function
// throws.
WorkSession::WorkSession(ScriptFits fitsTheEditor, std::string keptFolder)
    : m_fitsTheEditor(std::move(fitsTheEditor)), m_keptFolder(std::move(keptFolder)) {}

void WorkSession::StartNew() { Opened({}, false); }

// Forgetting both records makes the next save a whole write. Steps are compared by count alone, so
// a new history that happened to be as long as the old one could otherwise pass for it.
void WorkSession::Opened(const std::string& path, bool unsavedChanges) {
    BelongsTo(path, unsavedChanges);
    // The guide's history was replaced: the file's steps are not its start.
    m_recoveryHolds.reset();
    m_recoveryFile.reset();
}

void WorkSession::BelongsTo(const std::string& path, bool unsavedChanges) {
    m_hasWork = true;
    m_documentPath = path;
    m_unsavedChanges = unsavedChanges;
}

// Only the step from unchanged to changed gives true, so the caption is renewed once and not with
// each key typed.
bool WorkSession::Changed(bool marksDocument) {
    if (!marksDocument || m_unsavedChanges) return false;
    m_unsavedChanges = true;
    return true;
}

// The session keeps the bare pointer and never deletes it, so the store must live as long as it is
// used here; null turns recovery off. Both records are cleared, so the first write to a store is a
// whole one, even when its file holds a work already.
void WorkSession::KeepRecoveryIn(RecoveryStore* store, bool holdsWork) {
    m_recovery = store;
    m_recoveryHoldsWork = holdsWork;
    m_recoveryHolds.reset();
    m_recoveryFile.reset();
}

std::string WorkSession::SaveRecovery(const GuideState& guide, const std::string& script) {
    if (!m_recovery) return {};
    // Once the file holds a work, a blank one is written too; otherwise a script the user cleared
    // would come back at the next start.
    if (!m_recoveryHoldsWork && m_documentPath.empty() && IsBlankWork(script)) return {};
    const std::deque<CHistory>& steps = guide.History();
    // After a failed write the comparison is skipped, so the next save tries again even if the
    // work has returned to what the file holds. The cheap step count is compared before the
    // script.
    if (!m_lastRecoveryFailed && m_recoveryHolds && m_recoveryHolds->steps == steps.size() &&
        m_recoveryHolds->script == script && m_recoveryHolds->documentPath == m_documentPath &&
        m_recoveryHolds->unsavedChanges == m_unsavedChanges)
        return {};
    Work work;
    work.script = script;
    work.documentPath = m_documentPath;
    work.unsavedChanges = m_unsavedChanges;
    int error = 0;
    // The test for steps.size() not being smaller comes before the subtraction, which is unsigned
    // and would wrap. With a file written whole at 40000 steps, 40500 steps put 500 into the
    // addendum; at 72769 the difference is 32769, one past the limit, and the file is written
    // whole again.
    if (m_recoveryFile && m_recoveryFile->steps >= kWholeFileSteps && steps.size() >= m_recoveryFile->steps &&
        steps.size() - m_recoveryFile->steps <= kAddendumSteps) {
        work.steps.assign(steps.begin() + std::ptrdiff_t(m_recoveryFile->steps), steps.end());
        error = m_recovery->WriteAddendum(EncodeWorkAddendum(*m_recoveryFile, work));
    } else {
        work.steps.assign(steps.begin(), steps.end());
        const std::string bytes = EncodeWork(work);
        error = m_recovery->Write(bytes);
        // Renewed only by a successful whole write: addenda are always counted from the steps in
        // that file, not from the previous addendum.
        if (error == 0) m_recoveryFile = IdentityOf(bytes, static_cast<std::uint32_t>(steps.size()));
    }
    m_lastRecoveryFailed = error != 0;
    m_lastRecoveryError = error;
    if (error == 0) {
        // Moves the texts out of `work`, which is not used afterwards.
        m_recoveryHolds = Held{steps.size(), std::move(work.script), std::move(work.documentPath), work.unsavedChanges};
        m_recoveryHoldsWork = true;
        m_recoveryFailureTold = false;
        return {};
    }
    if (m_recoveryFailureTold) return {};
    m_recoveryFailureTold = true;
    return FillInText(WorkText::kRecoveryUnwritable, FileErrorText(error), m_recovery->Path());
}

std::string WorkSession::ClosingQuestion() const {
    // A document without unsaved changes holds everything, so the failed write loses nothing. An
    // untitled work has no such document and is asked about whatever its mark says.
    if (!m_recovery || !m_lastRecoveryFailed || (!m_documentPath.empty() && !m_unsavedChanges)) return {};
    return FillInText(WorkText::kCloseUnsaved, FileErrorText(m_lastRecoveryError), m_recovery->Path());
}

void WorkSession::Closing() {
    // With a store and a failed write already established, an empty question can only mean that a
    // document holds all the changes.
    if (m_recovery && m_lastRecoveryFailed && ClosingQuestion().empty()) m_recovery->Remove();
}

WorkSession::Recovered WorkSession::ReadRecovered(const std::string& bytes, bool tooLarge) const {
    using Why = Recovered::Why;
    Recovered recovered;
    // Starts as Unreadable, so each early return below reports that without setting it again.
    recovered.holds = RecoveryHolds::Unreadable;
    if (tooLarge) {
        recovered.why = Why::TooLarge;
        recovered.loaded.fault = WorkFault::TooLarge;
        return recovered;
    }
    recovered.loaded = LoadWork(bytes);
    Work& work = recovered.loaded.work;
    if (recovered.loaded.fault != WorkFault::None) {
        // Other faults, a newer version among them, keep the default reason Damaged.
        if (recovered.loaded.fault == WorkFault::TooLarge) recovered.why = Why::TooLarge;
        return recovered;
    }
    // Comes before the choice below, which depends on the path: a work that loses its path here
    // counts as Unsaved, or as Blank when its script is blank too.
    if (!work.documentPath.empty() && !NamesADocument(work.documentPath)) {
        work.documentPath.clear();
        work.unsavedChanges = false;
    }
    if (work.documentPath.empty() && IsBlankWork(work.script)) {
        recovered.holds = RecoveryHolds::Blank;
    } else if (HoldsNulBytes(work.script)) {
        recovered.why = Why::NulBytes;
    } else if (!m_fitsTheEditor(work.script)) {
        recovered.why = Why::TooLong;
    } else {
        recovered.holds = work.documentPath.empty() || work.unsavedChanges ? RecoveryHolds::Unsaved : RecoveryHolds::Saved;
    }
    return recovered;
}

// The current work comes first, then the recovery files in the order given, then the kept works. A
// recovery entry carries its own file's path, while the document it belongs to stays inside the
// work.
std::vector<RestorableWork> WorkSession::RestorableWorks(const Work& now, std::int64_t nowSeconds,
                                                         const std::vector<FoundRecovery>& recoveries) const {
    std::vector<RestorableWork> works = {
        {RestorableSource::Current, m_documentPath, nowSeconds, LocalTime(nowSeconds), now}};
    for (const FoundRecovery& found : recoveries) {
        Recovered read = ReadRecovered(std::string(found.bytes));
        // Left out of the list without a notice; telling the user about such a file is the
        // business of AsideNotice.
        if (read.holds == RecoveryHolds::Unreadable) continue;
        works.push_back({RestorableSource::Recovery, found.path, found.written, LocalTime(found.written),
                         std::move(read.loaded.work)});
    }
    for (RestorableWork& kept : KeptWorksIn(m_keptFolder)) works.push_back(std::move(kept));
    return works;
}

std::string WorkSession::Recovered::AsideNotice(const std::string& asideName) const {
    // Indexed by `why`, so the order must follow the enumerators of Why: Damaged, TooLarge,
    // TooLong, NulBytes.
    const char* const texts[] = {WorkText::kRecoveryUnreadable, WorkText::kRecoveryTooLarge, WorkText::kRecoveryTooLong,
                                 WorkText::kRecoveryNulBytes};
    return FillInText(texts[static_cast<int>(why)], asideName);
}

WorkSession::Kept WorkSession::KeepReplacedWork(const Work& now, const std::tm& localNow) const {
    Kept kept;
    // Both early returns leave `replaceable` true with no path or text: nothing needed keeping,
    // and the work may be replaced.
    if (!m_documentPath.empty() && !m_unsavedChanges) return kept;
    if (IsBlankWork(now.script)) return kept;
    std::error_code failed;
    // The error is not looked at here: if the folder could not be made, creating the file in it
    // fails next and gives the reason.
    std::filesystem::create_directories(m_keptFolder, failed);
    // Kept as a document: it belongs to no other.
    Work document = now;
    document.documentPath.clear();
    document.unsavedChanges = false;
    // Without a folder nothing is written; ENOENT sends this case through the same failure notice,
    // with the bare file name as its path.
    const KeptFile file = m_keptFolder.empty() ? KeptFile{KeptWorkFileName(localNow), ENOENT}
                                               : CreateKeptFile(m_keptFolder, KeptWorkFileName(localNow), EncodeWork(document));
    kept.path = file.path;
    const int error = file.error;
    if (error != 0) {
        kept.replaceable = false;
        kept.notice = FillInText(WorkText::kReplacedWorkUnsaved, FileErrorText(error), kept.path);
        // Cleared once the notice has used it, as no document exists under that name.
        kept.path.clear();
        return kept;
    }
    kept.status = FillInText(WorkText::kKeptReplacedWork, kept.path);
    return kept;
}

WorkSession::Opening WorkSession::ReadDocument(const std::string& path) const {
    // Starts as Refused, and only a work that fits or an empty file changes that, so each branch
    // that sets a notice leaves the kind alone.
    Opening opening;
    const FileBytes file = ReadRegularFile(path, kWorkFileLimit);
    if (file.status != FileRead::Read) {
        opening.notice = OpenFailure(path, file.error, WorkFault::None);
    } else {
        opening.loaded = LoadWork(file.bytes);
        switch (opening.loaded.fault) {
        case WorkFault::None:
            if (HoldsNulBytes(opening.loaded.work.script))
                opening.notice = FillInText(WorkText::kOpenNulBytes, path);
            else if (!m_fitsTheEditor(opening.loaded.work.script))
                opening.notice = FillInText(WorkText::kOpenTooLong, path);
            else
                opening.kind = OpenKind::Work;
            break;
        case WorkFault::Empty: opening.kind = OpenKind::EmptyFile; break;
        default: opening.notice = OpenFailure(path, 0, opening.loaded.fault); break;
        }
    }
    // At a start with a file there is no work yet that could stay.
    if (!opening.notice.empty() && m_hasWork) opening.notice += WorkText::kCurrentWorkStays;
    return opening;
}

std::string WorkSession::SaveDocument(const std::string& path, const Work& now) {
    Work document = now;
    document.documentPath.clear();
    document.unsavedChanges = false;
    // The session's own state changes only after the file is written, so a failed save leaves the
    // old document and the mark of changes in place.
    if (const int error = ReplaceFileDurably(path, EncodeWork(document)))
        return FillInText(WorkText::kSaveFailed, path, FileErrorText(error));
    // BelongsTo and not Opened: the guide's history goes on, so the recovery file's steps still
    // count as its start. The new path or mark differs from what that file holds, which makes the
    // next SaveRecovery write.
    BelongsTo(path, false);
    return {};
}

std::string WorkSession::HspScriptRefusal(const std::string& script) const {
    return UnstorableNotice(HspScriptFileOf(script));
}

std::string WorkSession::SaveHspScript(const std::string& path, const std::string& script) const {
    const HspScriptFile file = HspScriptFileOf(script);
    // Tested here again, so that a script with such a character never replaces the file, whether
    // or not HspScriptRefusal was asked before.
    if (file.unstorableLine != 0) return UnstorableNotice(file);
    if (const int error = ReplaceFileDurably(path, file.bytes))
        return FillInText(WorkText::kHspScriptFailed, path, FileErrorText(error));
    return {};
}
