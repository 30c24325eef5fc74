#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RestorableWork.h"
#include "RestoreChoice.h"
#include "WorkAddendum.h"
#include "WorkDocument.h"
#include "WorkLoading.h"

class RecoveryStore;

// The one work of a run and the files it belongs to: the document it was
// opened from or saved to, whether it has changes that document lacks, the
// recovery file that holds it a moment after every change, and the
// documents that keep a work File New or Open replaces. The session decides
// what each command does with them and what the user is told; the
// application shows its answers (the file choosers, message boxes, the
// status bar and the timer belong to the window).
class WorkSession {
public:
    // Whether the editor can hold the script whole: a longer one would be
    // shown cut off and then saved cut off over its file.
    using ScriptFits = std::function<bool(const std::string& script)>;
    // `keptFolder`: where replaced works are kept; empty when no folder
    // could be named.
    WorkSession(ScriptFits fitsTheEditor, std::string keptFolder);

    // The document's file; empty while the work is untitled.
    const std::string& DocumentPath() const { return m_documentPath; }
    bool HasUnsavedChanges() const { return m_unsavedChanges; }

    // A new work: untitled, without changes. Until the first, or the first
    // opened, there is no work in the window.
    void StartNew();
    // The work now belongs to the document `path` (empty: none), with or
    // without changes the document lacks; the guide's history is new.
    void Opened(const std::string& path, bool unsavedChanges);
    // A change to the work: an edit, or a guide step (`marksDocument` false
    // for a menu page's step, which changes nothing the user made). True
    // when the work has just gained unsaved changes, for the caption.
    bool Changed(bool marksDocument);

    // The recovery file of this run, which holds a work already when the
    // run took it over with one; none when no folder could be named.
    void KeepRecoveryIn(RecoveryStore* store, bool holdsWork = false);
    // Writes the work, with its document and mark of changes, to the
    // recovery file, unless the file has never held a work and this one is
    // blank: a window nobody used leaves nothing that could be taken for
    // the user's work. A work the file holds already as it is now is not
    // written again. The work's steps are the guide's history, which only
    // grows between one StartNew or Opened and the next: a large work's
    // file is written whole only when its steps were replaced, the steps
    // recorded since going into its addendum with the rest. The notice of a
    // failed write, told once until a write succeeds; empty otherwise.
    std::string SaveRecovery(const GuideState& guide, const std::string& script);
    // Whether the last write of the recovery file succeeded.
    bool RecoverySaved() const { return m_recovery && m_recoveryHoldsWork && !m_lastRecoveryFailed; }
    // Closing now would drop work: the last write of the recovery file
    // failed and the work has changes no document holds. What the user is
    // asked then, before anything goes; empty when nothing would be lost.
    std::string ClosingQuestion() const;
    // The window closes. A recovery file that could not take the last
    // changes, while a document holds them all, holds an older state of
    // that document's work, which a later start must not bring back: it goes.
    void Closing();

    // A recovery file read back, for the start's choice and the list of
    // restorable work.
    struct Recovered {
        RecoveryHolds holds = RecoveryHolds::Blank;
        LoadedWork loaded;  // readable unless Unreadable
        // Why an unreadable file cannot come back.
        enum class Why { Damaged, TooLarge, TooLong, NulBytes } why = Why::Damaged;
        // For an unreadable file set aside: what the user is told, given
        // the name the file now has (its own when it could not be moved).
        std::string AsideNotice(const std::string& asideName) const;
    };
    // `tooLarge`: the file was past kWorkFileLimit and not read. The
    // document a recovery file names comes back only when it is a
    // document: a path to an .lmst file, which is a regular file when it
    // exists. Another path (a planted file could name any) would have the
    // next save write the work over a file that is none; the work then
    // comes back untitled.
    Recovered ReadRecovered(const std::string& bytes, bool tooLarge = false) const;

    // A recovery file no running program owns, as found on disk.
    struct FoundRecovery {
        std::string path;
        std::string_view bytes;
        std::int64_t written;  // seconds since 1970
    };
    // Every work the list of restorable work offers: the current one,
    // written `nowSeconds`, the readable works of the recovery files found
    // (each named by its file) and the works in the kept folder.
    std::vector<RestorableWork> RestorableWorks(const Work& now, std::int64_t nowSeconds,
                                                const std::vector<FoundRecovery>& recoveries) const;

    // The work about to be replaced by a new or opened one is kept as a
    // document of its own in the kept folder, unless its document holds it
    // or it is blank.
    struct Kept {
        bool replaceable = true;  // false: it could not be kept, and stays
        std::string path;         // the document it was kept as, if any
        std::string notice;       // why it could not be kept
        std::string status;       // where it was kept
    };
    Kept KeepReplacedWork(const Work& now, const std::tm& localNow) const;

    // A document chosen to open, read and judged: its work opens, an empty
    // file becomes the document of the current work, anything else is
    // refused with a notice, the current work staying as it is.
    enum class OpenKind { Refused, Work, EmptyFile };
    struct Opening {
        OpenKind kind = OpenKind::Refused;
        std::string notice;
        LoadedWork loaded;  // for Work
    };
    Opening ReadDocument(const std::string& path) const;

    // Saves the work as the document `path`, which it then belongs to,
    // without unsaved changes. The notice of a failure, else empty.
    std::string SaveDocument(const std::string& path, const Work& now);

    // The script as an HSP file for other tools: the notice of a character
    // code page 932 cannot store, else empty (then a file may be chosen).
    std::string HspScriptRefusal(const std::string& script) const;
    // Writes it; the notice of a failure, else empty.
    std::string SaveHspScript(const std::string& path, const std::string& script) const;

private:
    // Opened, for the work the window holds already.
    void BelongsTo(const std::string& path, bool unsavedChanges);

    ScriptFits m_fitsTheEditor;
    std::string m_keptFolder;
    std::string m_documentPath;
    bool m_unsavedChanges = false;
    bool m_hasWork = false;
    RecoveryStore* m_recovery = nullptr;
    // What the recovery file holds since its last successful write: its
    // steps by their count, which names them while the history only grows.
    struct Held {
        std::size_t steps = 0;
        std::string script;
        std::string documentPath;
        bool unsavedChanges = false;
    };
    std::optional<Held> m_recoveryHolds;
    // The file as last written whole, while the steps since are the
    // guide's own recorded after it.
    std::optional<WorkFileIdentity> m_recoveryFile;
    int m_lastRecoveryError = 0;
    bool m_recoveryHoldsWork = false;
    bool m_lastRecoveryFailed = false;
    // A failed save of the recovery file is told once, until one succeeds.
    bool m_recoveryFailureTold = false;
};
