#include "WorkSession.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "DurableFile.h"
#include "HspScriptFile.h"
#include "KeptWorks.h"
#include "RecoveryStore.h"
#include "WorkFolders.h"
#include "WorkTexts.h"

namespace {

std::string OpenFailure(const std::string& path, int error, WorkFault fault) {
    if (error != 0) return FillInText(WorkText::kOpenUnreadable, path, FileErrorText(error));
    switch (fault) {
    case WorkFault::NotWork: return FillInText(WorkText::kOpenNotWork, path);
    case WorkFault::NewerVersion: return FillInText(WorkText::kOpenNewerVersion, path);
    default: return FillInText(WorkText::kOpenDamaged, path);
    }
}

// The name a kept work takes in its folder: its time, and a number when a
// work of the same second is kept there already.
std::string FreeKeptPath(const std::string& folder, const std::string& name) {
    const std::string stem = name.substr(0, name.size() - std::string(".lmst").size());
    std::string path = folder + "/" + name;
    std::error_code failed;
    for (int n = 2; std::filesystem::exists(path, failed); ++n)
        path = folder + "/" + stem + " (" + std::to_string(n) + ").lmst";
    return path;
}

std::string UnstorableNotice(const HspScriptFile& file) {
    return file.unstorableLine == 0 ? std::string()
                                    : FillInText(WorkText::kHspScriptUnstorable, std::to_string(file.unstorableLine));
}

}  // namespace

WorkSession::WorkSession(ScriptFits fitsTheEditor, std::string keptFolder)
    : m_fitsTheEditor(std::move(fitsTheEditor)), m_keptFolder(std::move(keptFolder)) {}

void WorkSession::StartNew() { Opened({}, false); }

void WorkSession::Opened(const std::string& path, bool unsavedChanges) {
    m_documentPath = path;
    m_unsavedChanges = unsavedChanges;
}

bool WorkSession::Changed(bool marksDocument) {
    if (!marksDocument || m_unsavedChanges) return false;
    m_unsavedChanges = true;
    return true;
}

void WorkSession::KeepRecoveryIn(RecoveryStore* store, bool holdsWork) {
    m_recovery = store;
    m_recoveryHoldsWork = holdsWork;
}

std::string WorkSession::SaveRecovery(const Work& now) {
    if (!m_recovery) return {};
    if (!m_recoveryHoldsWork && m_documentPath.empty() && IsBlankWork(now.script)) return {};
    Work work = now;
    work.documentPath = m_documentPath;
    work.unsavedChanges = m_unsavedChanges;
    const int error = m_recovery->Write(EncodeWork(work));
    m_lastRecoveryFailed = error != 0;
    if (error == 0) {
        m_recoveryHoldsWork = true;
        m_recoveryFailureTold = false;
        return {};
    }
    if (m_recoveryFailureTold) return {};
    m_recoveryFailureTold = true;
    return FillInText(WorkText::kRecoveryUnwritable, FileErrorText(error), m_recovery->Path());
}

WorkSession::Recovered WorkSession::ReadRecovered(const std::string& bytes) const {
    Recovered recovered;
    recovered.loaded = LoadWork(bytes);
    const Work& work = recovered.loaded.work;
    if (recovered.loaded.fault != WorkFault::None) {
        recovered.holds = RecoveryHolds::Unreadable;
    } else if (work.documentPath.empty() && IsBlankWork(work.script)) {
        recovered.holds = RecoveryHolds::Blank;
    } else if (!m_fitsTheEditor(work.script)) {
        recovered.holds = RecoveryHolds::Unreadable;
        recovered.tooLong = true;
    } else {
        recovered.holds = work.documentPath.empty() || work.unsavedChanges ? RecoveryHolds::Unsaved : RecoveryHolds::Saved;
    }
    return recovered;
}

std::vector<RestorableWork> WorkSession::RestorableWorks(const Work& now, std::int64_t nowSeconds,
                                                         const std::vector<FoundRecovery>& recoveries) const {
    std::vector<RestorableWork> works = {
        {RestorableSource::Current, m_documentPath, nowSeconds, LocalTime(nowSeconds), now}};
    for (const FoundRecovery& found : recoveries) {
        Recovered read = ReadRecovered(std::string(found.bytes));
        if (read.holds == RecoveryHolds::Unreadable) continue;
        works.push_back({RestorableSource::Recovery, found.path, found.written, LocalTime(found.written),
                         std::move(read.loaded.work)});
    }
    for (RestorableWork& kept : KeptWorksIn(m_keptFolder)) works.push_back(std::move(kept));
    return works;
}

std::string WorkSession::Recovered::AsideNotice(const std::string& asideName) const {
    return FillInText(tooLong ? WorkText::kRecoveryTooLong : WorkText::kRecoveryUnreadable, asideName);
}

WorkSession::Kept WorkSession::KeepReplacedWork(const Work& now, const std::tm& localNow) const {
    Kept kept;
    if (!m_documentPath.empty() && !m_unsavedChanges) return kept;
    if (IsBlankWork(now.script)) return kept;
    std::error_code failed;
    std::filesystem::create_directories(m_keptFolder, failed);
    kept.path = FreeKeptPath(m_keptFolder, KeptWorkFileName(localNow));
    // Kept as a document: it belongs to no other.
    Work document = now;
    document.documentPath.clear();
    document.unsavedChanges = false;
    const int error = m_keptFolder.empty() ? ENOENT : ReplaceFileDurably(kept.path, EncodeWork(document));
    if (error != 0) {
        kept.replaceable = false;
        kept.notice = FillInText(WorkText::kReplacedWorkUnsaved, kept.path, FileErrorText(error));
        kept.path.clear();
        return kept;
    }
    kept.status = FillInText(WorkText::kKeptReplacedWork, kept.path);
    return kept;
}

WorkSession::Opening WorkSession::ReadDocument(const std::string& path) const {
    Opening opening;
    std::string bytes;
    const int error = ReadWholeFile(path, bytes);
    if (error != 0) {
        opening.notice = OpenFailure(path, error, WorkFault::None);
        return opening;
    }
    opening.loaded = LoadWork(bytes);
    switch (opening.loaded.fault) {
    case WorkFault::None:
        if (m_fitsTheEditor(opening.loaded.work.script))
            opening.kind = OpenKind::Work;
        else
            opening.notice = FillInText(WorkText::kOpenTooLong, path);
        break;
    case WorkFault::Empty: opening.kind = OpenKind::EmptyFile; break;
    default: opening.notice = OpenFailure(path, 0, opening.loaded.fault); break;
    }
    return opening;
}

std::string WorkSession::SaveDocument(const std::string& path, const Work& now) {
    Work document = now;
    document.documentPath.clear();
    document.unsavedChanges = false;
    if (const int error = ReplaceFileDurably(path, EncodeWork(document)))
        return FillInText(WorkText::kSaveFailed, path, FileErrorText(error));
    Opened(path, false);
    return {};
}

std::string WorkSession::HspScriptRefusal(const std::string& script) const {
    return UnstorableNotice(HspScriptFileOf(script));
}

std::string WorkSession::SaveHspScript(const std::string& path, const std::string& script) const {
    const HspScriptFile file = HspScriptFileOf(script);
    if (file.unstorableLine != 0) return UnstorableNotice(file);
    if (const int error = ReplaceFileDurably(path, file.bytes))
        return FillInText(WorkText::kHspScriptFailed, path, FileErrorText(error));
    return {};
}
