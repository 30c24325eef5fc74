// What the work session decides for the file commands, without a window:
// which work is kept before it is replaced, how a chosen document is
// judged, what a save and the recovery file hold, and what the user is told.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "DurableFile.h"
#include "GuideRebuild.h"
#include "RecoveryStore.h"
#include "WorkAddendum.h"
#include "WorkSession.h"
#include "WorkTexts.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up in the callers
// as an empty work file or a text that differs.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line runs. An existing file is replaced.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Keeps every write in memory; fails with `failure` while it is set.
class MemoryRecovery : public RecoveryStore {
public:
    const std::string& Path() const override { return m_path; }
    // Returns 0 or an errno value, as the session expects of a store. A failed write is not added,
    // so the size of `writes` counts the successes.
    int Write(const std::string& bytes) override {
        if (failure == 0) writes.push_back(bytes);
        return failure;
    }
    int WriteAddendum(const std::string& bytes) override {
        if (failure == 0) addenda.push_back(bytes);
        return failure;
    }
    void Remove() override {
        writes.clear();
        addenda.clear();
    }
    std::vector<std::string> writes, addenda;
    int failure = 0;

private:
    std::string m_path = "/state/lumostudio/work-1-1.lmst";
};

Work Script(const std::string& script) {
    Work work;
    work.script = script;
    return work;
}

// Scripts of more than twelve bytes stand for those the editor cannot hold.
bool FitsTwelve(const std::string& script) { return script.size() <= 12; }

// 2026-12-18 12:00:00, as tm_year counts from 1900 and tm_mon from zero. A fixed time makes the
// names of kept works predictable, and makes them collide when a test wants that.
std::tm Noon() {
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 18, when.tm_hour = 12;
    return when;
}

class Session : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(root); }
    // Members are made in the order they stand, so `root` has to come before `session`, which
    // takes its kept folder from it. Each test gets a new folder, and TearDown removes it even
    // after a failed ASSERT.
    fs::path root = [] {
        char name[] = "/tmp/lumo-session-XXXXXX";
        return fs::path(mkdtemp(name));
    }();
    WorkSession session{FitsTwelve, (root / "kept").string()};
};

TEST_F(Session, KeepsTheReplacedWorkUnlessItsDocumentHoldsItOrItIsBlank) {
    const struct {
        const char* what;
        const char* document;
        bool unsaved;
        const char* script;
        bool kept;
    } cases[] = {
        {"untitled work", "", true, "mes 1\r\n", true},
        {"untitled and blank", "", false, "", false},
        {"steps alone are blank", "", true, "", false},
        {"a document's unsaved changes", "/d/game.lmst", true, "mes 2\r\n", true},
        {"a document that holds it", "/d/game.lmst", false, "mes 3\r\n", false},
    };
    for (const auto& c : cases) {
        WorkSession one(FitsTwelve, (root / "kept").string());
        one.Opened(c.document, c.unsaved);
        const WorkSession::Kept kept = one.KeepReplacedWork(Script(c.script), Noon());
        // An empty path together with `replaceable` means there was nothing to keep. That differs
        // from a failure, where the path is empty too but `replaceable` is false and a notice is
        // given.
        EXPECT_TRUE(kept.replaceable) << c.what;
        EXPECT_EQ(kept.notice, "") << c.what;
        EXPECT_EQ(!kept.path.empty(), c.kept) << c.what;
        if (kept.path.empty()) continue;
        // A document of its own, which belongs to no other.
        const LoadedWork back = LoadWork(Read(kept.path));
        ASSERT_EQ(back.fault, WorkFault::None) << c.what;
        EXPECT_EQ(back.work.script, c.script);
        EXPECT_EQ(back.work.documentPath, "");
        EXPECT_FALSE(back.work.unsavedChanges);
        EXPECT_EQ(kept.status, "前の作業を「" + kept.path + "」に保存しました");
        // Frees the name, as each case uses the same time and the next kept work would otherwise
        // get a number.
        fs::remove(kept.path);
    }
}

TEST_F(Session, WorksKeptInTheSameSecondTakeNumbers) {
    session.Opened("", true);
    std::vector<std::string> names;
    // Keeping a work does not clear the unsaved mark, so the same session keeps one on each pass.
    // The first name has no number and the second work starts at (2).
    for (int i = 0; i < 3; ++i) names.push_back(fs::path(session.KeepReplacedWork(Script("a"), Noon()).path).filename());
    EXPECT_EQ(names, (std::vector<std::string>{"作業 2026-12-18 12.00.00.lmst", "作業 2026-12-18 12.00.00 (2).lmst",
                                               "作業 2026-12-18 12.00.00 (3).lmst"}));
}

// Copies of the program doing File New in the same second: each keeps its
// own work, under a name of its own. The copies start together, so that
// they look for a free name at the same moment.
TEST_F(Session, CopiesKeepingWorksInTheSameSecondLoseNone) {
    constexpr int kCopies = 8;
    // The pipe is a starting gate: the copies wait in read until no process holds its writing end.
    // Each copy must close the end it inherited, or it would hold the gate shut for itself and the
    // others.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            char started;
            // Nothing is written to the pipe, so 0, the end of the stream, is the signal to start;
            // any other result ends the copy with code 2.
            if (::read(go[0], &started, 1) != 0) _exit(2);
            WorkSession one(FitsTwelve, (root / "kept").string());
            one.Opened("", true);
            // _exit ends the copy here. Returning would run the rest of the test and TearDown in
            // the child too, removing the folder the other copies still write to.
            _exit(one.KeepReplacedWork(Script("copy " + std::to_string(copy)), Noon()).replaceable ? 0 : 1);
        }
        copies.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t pid : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A copy ended by a signal has no exit code, so WIFEXITED has to be asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not keep its work";
    }
    std::set<std::string> kept;
    for (const auto& entry : fs::directory_iterator(root / "kept")) {
        // rfind with position 0 tests for a beginning, so a leftover file under another name in
        // the folder fails the test.
        EXPECT_EQ(entry.path().filename().string().rfind("作業 2026-12-18 12.00.00", 0), 0u) << entry.path();
        kept.insert(DecodeWork(Read(entry.path())).work.script);
    }
    std::set<std::string> made;
    for (int copy = 0; copy < kCopies; ++copy) made.insert("copy " + std::to_string(copy));
    // The scripts run from "copy 0" to "copy 7". If one copy overwrote another's file, its script
    // would be absent from `kept`, which a mere count of successful copies would not show.
    EXPECT_EQ(kept, made);
}

TEST_F(Session, AWorkThatCannotBeKeptIsNotReplaced) {
    // A plain file has the name of the kept folder, so the folder cannot be made. The notice then
    // names the full path the work would have had, while `path` stays empty because no file
    // exists.
    Write(root / "kept", "a file where the folder should be");
    session.Opened("", true);
    const WorkSession::Kept blocked = session.KeepReplacedWork(Script("mes 1"), Noon());
    EXPECT_FALSE(blocked.replaceable);
    EXPECT_EQ(blocked.path, "");
    EXPECT_EQ(blocked.notice, "前の作業を次の場所に保存できなかったため（フォルダーがありません）、\n"
                              "作業を入れ替えませんでした。作業はエディターに残っています。\n「" +
                                  (root / "kept").string() + "/作業 2026-12-18 12.00.00.lmst」");

    // With no kept folder known the answer is the same: the work may not be replaced, rather than
    // being dropped without a word.
    WorkSession nowhere(FitsTwelve, "");
    nowhere.Opened("", true);
    const WorkSession::Kept unnamed = nowhere.KeepReplacedWork(Script("mes 1"), Noon());
    EXPECT_FALSE(unnamed.replaceable);
    EXPECT_NE(unnamed.notice.find("ファイルまたはフォルダーがありません"), std::string::npos) << unnamed.notice;
}

TEST_F(Session, ADocumentToOpenIsJudgedBeforeTheCurrentWorkIsTouched) {
    std::string later = EncodeWork(Work{});
    later[8] = 2;
    std::string damaged = EncodeWork(Script("mes 1"));
    damaged[30] ^= 1;
    // The length 14 takes in the literal's own closing zero byte, so the script has two NULs. It
    // is also longer than twelve bytes, yet the expected notice speaks of the NUL: that check
    // answers before the length check.
    const std::string withNul = EncodeWork(Script(std::string("mes 1\0mes 2\r\n", 14)));
    // Claims ten million steps; sparse, so that it costs no disk.
    std::string huge = EncodeWork(Script("mes 1"));
    // 10,000,000 is 0x00989680, stored lowest byte first in the step count at bytes 12 to 15.
    huge[12] = char(0x80), huge[13] = char(0x96), huge[14] = char(0x98), huge[15] = 0;
    const struct {
        const char* name;
        const char* bytes;  // null: no such file
        // The length is given apart because encoded works contain zero bytes, where a plain C
        // string would end. The pointers lead into the strings above, which must outlive the
        // table.
        std::size_t size;
        WorkSession::OpenKind kind;
        const char* notice;  // after the path
    } cases[] = {
        {"missing.lmst", nullptr, 0, WorkSession::OpenKind::Refused,
         "」を開けませんでした（ファイルまたはフォルダーがありません）。今の作業はそのまま残っています。"},
        {"empty.lmst", "", 0, WorkSession::OpenKind::EmptyFile, nullptr},
        {"notes.lmst", "memo\n", 5, WorkSession::OpenKind::Refused,
         "」は LumoStudio の作業ファイルではないため開けません。今の作業はそのまま残っています。"},
        {"later.lmst", later.data(), later.size(), WorkSession::OpenKind::Refused,
         "」はこれより新しいバージョンの LumoStudio で保存されたため開けません。今の作業はそのまま残っています。"},
        {"damaged.lmst", damaged.data(), damaged.size(), WorkSession::OpenKind::Refused,
         "」は壊れているため開けません。今の作業はそのまま残っています。"},
        {"nul.lmst", withNul.data(), withNul.size(), WorkSession::OpenKind::Refused,
         "」のスクリプトには NUL 文字（値が 0 のバイト）があり、エディターではそのまま扱えないため開けません。"
         "今の作業はそのまま残っています。"},
        {"huge.lmst", huge.data(), huge.size(), WorkSession::OpenKind::Refused,
         "」は大きすぎるため開けません（64 MB、手順 100 万個まで）。今の作業はそのまま残っています。"},
    };
    // Gives the session a work of its own, which is why the notices below end by saying that the
    // current work is still there.
    session.StartNew();
    for (const auto& c : cases) {
        const fs::path path = root / c.name;
        if (c.bytes) Write(path, std::string(c.bytes, c.size));
        // Steps take 20 bytes each, so the file is made long enough for the ten million it claims,
        // 200,000,100 bytes. Being cut short is thus no reason to refuse it; its size is.
        if (c.name == std::string("huge.lmst")) fs::resize_file(path, 10000000ull * 20 + 100);
        const WorkSession::Opening opening = session.ReadDocument(path.string());
        EXPECT_EQ(opening.kind, c.kind) << c.name;
        EXPECT_EQ(opening.notice, c.notice ? "「" + path.string() + c.notice : "") << c.name;
    }

    const fs::path tooLong = root / "long.lmst";
    // The file itself is whole; its script has 14 bytes, two more than FitsTwelve allows, and that
    // alone refuses it.
    Write(tooLong, EncodeWork(Script("mes \"thirteen\"")));
    const WorkSession::Opening refused = session.ReadDocument(tooLong.string());
    EXPECT_EQ(refused.kind, WorkSession::OpenKind::Refused);
    EXPECT_EQ(refused.notice, "「" + tooLong.string() +
                                  "」のスクリプトは長すぎてエディターに入らないため開けません。今の作業はそのまま残っています。");

    // At a start with a file there is no work in the window yet.
    WorkSession starting(FitsTwelve, (root / "kept").string());
    EXPECT_EQ(starting.ReadDocument((root / "damaged.lmst").string()).notice,
              "「" + (root / "damaged.lmst").string() + "」は壊れているため開けません。");

    const fs::path good = root / "game.lmst";
    Write(good, EncodeWork(Script("mes 1\r\n")));
    const WorkSession::Opening opened = session.ReadDocument(good.string());
    ASSERT_EQ(opened.kind, WorkSession::OpenKind::Work);
    EXPECT_EQ(opened.loaded.work.script, "mes 1\r\n");
    // An opened work brings its rebuilt guide along, even one without steps as here.
    EXPECT_TRUE(opened.loaded.guide);
}

// SaveDocument answers with an empty string on success and with the text for the user otherwise. A
// success changes the session's document path and clears the mark together; a failure must change
// neither, or the session would take a file that was not written for the one holding the work.
TEST_F(Session, ASaveMakesTheFileTheDocumentAndAFailedOneLeavesTheMark) {
    session.Opened("", true);
    const fs::path saved = root / "game.lmst";
    EXPECT_EQ(session.SaveDocument(saved.string(), Script("mes 1\r\n")), "");
    EXPECT_EQ(session.DocumentPath(), saved.string());
    EXPECT_FALSE(session.HasUnsavedChanges());
    const LoadedWork back = LoadWork(Read(saved));
    ASSERT_EQ(back.fault, WorkFault::None);
    EXPECT_EQ(back.work.script, "mes 1\r\n");
    EXPECT_EQ(back.work.documentPath, "") << "a document names no document";

    // The mark is set again first, so that the failed save has something it could wrongly clear.
    EXPECT_TRUE(session.Changed(true));
    const std::string away = (root / "missing" / "game.lmst").string();
    EXPECT_EQ(session.SaveDocument(away, Script("mes 2\r\n")),
              "「" + away + "」に保存できませんでした（ファイルまたはフォルダーがありません）。作業はエディターに残っています。別の場所に保存してください。");
    EXPECT_EQ(session.DocumentPath(), saved.string());
    EXPECT_TRUE(session.HasUnsavedChanges());
}

// Changed returns true just when the mark goes from clear to set, so a caller can act once on that
// moment. The argument says whether the user made the change: false leaves the mark alone.
// Starting a new work clears both the path and the mark.
TEST_F(Session, OnlyTheFirstChangeTheUserMadeMarksTheDocument) {
    session.Opened((root / "game.lmst").string(), false);
    EXPECT_FALSE(session.Changed(false)) << "a menu page's step";
    EXPECT_FALSE(session.HasUnsavedChanges());
    EXPECT_TRUE(session.Changed(true));
    EXPECT_FALSE(session.Changed(true)) << "marked already";
    EXPECT_TRUE(session.HasUnsavedChanges());
    session.StartNew();
    EXPECT_EQ(session.DocumentPath(), "");
    EXPECT_FALSE(session.HasUnsavedChanges());
}

TEST_F(Session, TheRecoveryFileHoldsTheDocumentAndItsMarkAndAFailureIsToldOnce) {
    MemoryRecovery recovery;
    EXPECT_EQ(session.SaveRecovery(GuideState(), "a"), "") << "without a recovery file nothing is written";
    session.KeepRecoveryIn(&recovery);
    session.Opened("/d/game.lmst", false);
    session.Changed(true);
    EXPECT_EQ(session.SaveRecovery(GuideState(), "mes 1\r\n"), "");
    ASSERT_EQ(recovery.writes.size(), 1u);
    const DecodedWork written = DecodeWork(recovery.writes[0]);
    EXPECT_EQ(written.work.script, "mes 1\r\n");
    EXPECT_EQ(written.work.documentPath, "/d/game.lmst");
    EXPECT_TRUE(written.work.unsavedChanges);

    const std::string told = "作業を自動保存できませんでした（ディスクがいっぱいです）。保存先: 「" + recovery.Path() +
                             "」\n作業はエディターに残っています。次に変更したときにもう一度保存します。";
    // The same work as the file holds is not written again; one it does
    // not hold is, whatever failed before.
    const struct {
        int failure;
        const char* script;
        const char* notice;
        std::size_t written;
    } saves[] = {
        {ENOSPC, "mes 2\r\n", told.c_str(), 1}, {ENOSPC, "mes 2\r\n", "", 1}, {0, "mes 2\r\n", "", 2},
        {0, "mes 2\r\n", "", 2},               {ENOSPC, "mes 3\r\n", told.c_str(), 2}, {0, "mes 3\r\n", "", 3},
    };
    for (const auto& save : saves) {
        recovery.failure = save.failure;
        EXPECT_EQ(session.SaveRecovery(GuideState(), save.script), save.notice) << save.failure << save.script;
        // Follows the latest attempt. In the fourth row nothing is written, but the file already
        // holds that work, so it counts as saved.
        EXPECT_EQ(session.RecoverySaved(), save.failure == 0) << save.failure << save.script;
        EXPECT_EQ(recovery.writes.size(), save.written) << save.failure << save.script;
    }
    EXPECT_EQ(DecodeWork(recovery.writes.back()).work.script, "mes 3\r\n");
}

// A guide through `count` steps of the home page, which records one each
// time it is shown.
GuideState Steps(std::size_t count) {
    GuideState guide;
    for (std::size_t i = 0; i < count; ++i) guide.RecordStep(-1, StepType::index, 0, 0);
    return guide;
}

// A large work's file is written whole once; while the user types, and
// while the guide records steps, only the small addendum is written, and
// the two together hold the work as it is. A work opened anew is written
// whole again; a small work always is.
TEST_F(Session, ALargeWorkIsWrittenWholeOnceAndThenOnlyWhatChanged) {
    MemoryRecovery recovery;
    session.KeepRecoveryIn(&recovery);
    session.StartNew();
    session.Changed(true);
    // At 20 bytes a step the whole file is over 800,000 bytes, large enough for the session to
    // turn to addenda; the 100 steps further down are not.
    GuideState guide = Steps(40000);
    std::string script = "mes 1\r\n";
    ASSERT_EQ(session.SaveRecovery(guide, script), "");
    ASSERT_EQ(recovery.writes.size(), 1u);
    EXPECT_GT(recovery.writes[0].size(), 40000u * 20);
    for (int key = 0; key < 50; ++key) {
        script += "x";
        ASSERT_EQ(session.SaveRecovery(guide, script), "");
        ASSERT_EQ(recovery.addenda.size(), std::size_t(key + 1));
        // The script grows from 8 to 57 bytes here, so 200 leaves room for it and a little more,
        // but not for the 40,000 steps.
        EXPECT_LT(recovery.addenda.back().size(), 200u) << "key " << key;
    }
    EXPECT_EQ(session.SaveRecovery(guide, script), "");
    EXPECT_EQ(recovery.addenda.size(), 50u) << "the work the files hold is not written again";
    guide.RecordStep(-1, StepType::template_, 0, 0);
    ASSERT_EQ(session.SaveRecovery(guide, script), "");
    EXPECT_EQ(recovery.writes.size(), 1u) << "a step recorded goes into the addendum";

    // The last addendum is enough, without the ones before it: it brings the whole script and the
    // one step recorded since the full write, which makes 40,001.
    const DecodedWork both = DecodeWork(WithAddendum(recovery.writes[0], recovery.addenda.back()));
    ASSERT_EQ(both.fault, WorkFault::None);
    EXPECT_EQ(both.work.steps.size(), 40001u);
    EXPECT_EQ(both.work.steps.back().m_type, static_cast<std::int32_t>(StepType::template_));
    EXPECT_EQ(both.work.script, script);
    EXPECT_TRUE(both.work.unsavedChanges);
    // The first addendum has one "x" more than the file, so the joined work is a single byte
    // longer. Had addenda been differences piled on each other, the last one alone could not give
    // the full text above.
    EXPECT_EQ(WithAddendum(recovery.writes[0], recovery.addenda.front()).size(), recovery.writes[0].size() + 1)
        << "every addendum holds the whole script of its time";

    // The step count is the same 40,000 as in the file, so the number of steps cannot be what
    // decides; opening a work is what makes the next write a whole one.
    session.Opened("/d/other.lmst", true);
    ASSERT_EQ(session.SaveRecovery(Steps(40000), script), "");
    EXPECT_EQ(recovery.writes.size(), 2u) << "the steps of another work are written whole";

    MemoryRecovery small;
    WorkSession other(FitsTwelve, (root / "kept").string());
    other.KeepRecoveryIn(&small);
    other.StartNew();
    const GuideState few = Steps(100);
    for (const char* typed : {"m", "me", "mes"}) other.SaveRecovery(few, typed);
    EXPECT_EQ(small.writes.size(), 3u);
    EXPECT_TRUE(small.addenda.empty());
}

// An addendum belongs to the file it was written beside at that moment: one
// left over from an older file, a damaged one or another kind of file
// leaves the file's work as it is.
TEST(WorkAddendum, OnlyTheFilesOwnWholeAddendumIsApplied) {
    Work work = Script("mes 1\r\n");
    work.steps = StepsOf(Steps(3));
    const std::string file = EncodeWork(work);
    const std::string older = EncodeWork(Script("mes 0\r\n"));
    // The identity is made from the file's bytes and its 3 steps, and ties the addendum to that
    // file. The work passed here has no steps of its own: those in the joined result come from the
    // file.
    const std::string later = EncodeWorkAddendum(IdentityOf(file, 3), Script("mes 2\r\n"));
    std::string altered = later;
    altered[altered.size() / 2] ^= 1;
    const struct {
        const char* what;
        std::string addendum;
        const char* script;
    } cases[] = {
        {"its own", later, "mes 2\r\n"},
        {"an older file's", EncodeWorkAddendum(IdentityOf(older, 0), Script("mes 2\r\n")), "mes 1\r\n"},
        {"cut short", later.substr(0, later.size() - 1), "mes 1\r\n"},
        {"altered", altered, "mes 1\r\n"},
        {"a work file", EncodeWork(Script("mes 2\r\n")), "mes 1\r\n"},
        {"empty", "", "mes 1\r\n"},
    };
    for (const auto& c : cases) {
        // A refused addendum is no error: the result still decodes without a fault and has the
        // file's own script and 3 steps. An addendum of another kind counts as refused even when
        // it is a whole, valid work file.
        const DecodedWork both = DecodeWork(WithAddendum(file, c.addendum));
        ASSERT_EQ(both.fault, WorkFault::None) << c.what;
        EXPECT_EQ(both.work.script, c.script) << c.what;
        EXPECT_EQ(both.work.steps.size(), 3u) << c.what;
    }
}

// Writes where a real recovery file would.
class FileRecovery : public RecoveryStore {
public:
    explicit FileRecovery(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const override { return m_path; }
    // 0600 lets the owner alone read and write the file, since it holds the user's work. The
    // result goes to the session unchanged, which puts it into words.
    int Write(const std::string& bytes) override { return ReplaceFileDurably(m_path, bytes, 0600); }
    int WriteAddendum(const std::string& bytes) override { return ReplaceFileDurably(m_path + ".addendum", bytes, 0600); }
    void Remove() override { fs::remove(m_path); }

private:
    std::string m_path;
};

// The disk fills under a work: closing asks until the work is in some
// file, and the window keeps it meanwhile.
TEST_F(Session, ClosingAfterAFailedSaveAsksUntilTheWorkIsKept) {
    const fs::path small = root / "small";
    fs::create_directory(small);
    // Mounting needs rights that a plain test run often lacks, so the test is then skipped and not
    // failed. The 64 KB give a disk that can really be filled.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    // Unmounts when the test body is left, also through a failed ASSERT. This happens before
    // TearDown, which could not remove a folder that is still a mount point.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{small};
    FileRecovery recovery((small / "work-1-1.lmst").string());
    session.KeepRecoveryIn(&recovery);
    session.StartNew();
    session.Changed(true);
    EXPECT_EQ(session.SaveRecovery(GuideState(), "mes 1\r\n"), "");
    EXPECT_EQ(session.ClosingQuestion(), "") << "the recovery file holds the work";

    // 200,000 bytes do not fit into 64 KB: the stream writes what it can and so uses up the room,
    // and its own failure is not looked at.
    Write(small / "filler", std::string(200000, 'x'));
    EXPECT_NE(session.SaveRecovery(GuideState(), std::string(40000, 'y')), "");
    const std::string question = "作業を自動保存できていません（ディスクがいっぱいです）。\n"
                                 "最後に保存できたあとの変更は、まだどのファイルにもありません。\n保存先: 「" +
                                 recovery.Path() + "」";
    EXPECT_EQ(session.ClosingQuestion(), question);
    // The failed write must leave the earlier file whole. Writing over it in place would have lost
    // "mes 1" without storing the new text.
    EXPECT_EQ(DecodeWork(Read(recovery.Path())).work.script, "mes 1\r\n");

    fs::remove(small / "filler");
    EXPECT_EQ(session.SaveRecovery(GuideState(), std::string(40000, 'y')), "") << "trying again once there is room";
    EXPECT_EQ(session.ClosingQuestion(), "");
    EXPECT_EQ(DecodeWork(Read(recovery.Path())).work.script, std::string(40000, 'y'));

    Write(small / "filler", std::string(200000, 'x'));
    session.SaveRecovery(GuideState(), std::string(40000, 'z'));
    ASSERT_NE(session.ClosingQuestion(), "");
    // `elsewhere.lmst` lies in `root`, outside the small disk, so this save succeeds while the
    // recovery file still cannot be written. The script may be far over twelve bytes because that
    // limit is applied when a work is read, not when it is saved.
    EXPECT_EQ(session.SaveDocument((root / "elsewhere.lmst").string(), Script(std::string(40000, 'z'))), "");
    session.SaveRecovery(GuideState(), std::string(40000, 'z'));
    EXPECT_EQ(session.ClosingQuestion(), "") << "saved elsewhere, the document holds the work";
    // The recovery file still holds the "y" text, older than the "z" document, so closing has to
    // remove it.
    session.Closing();
    EXPECT_FALSE(fs::exists(recovery.Path())) << "a later start would bring back the older text";
}

// Closing with a recovery file that holds the work, or a failure the user
// chose to close over, leaves the file for the next start.
TEST_F(Session, ClosingLeavesARecoveryFileThatHoldsWork) {
    MemoryRecovery recovery;
    session.KeepRecoveryIn(&recovery);
    session.StartNew();
    session.Changed(true);
    session.SaveRecovery(GuideState(), "mes 1");
    session.Closing();
    EXPECT_EQ(recovery.writes.size(), 1u);
    // Differs from the case where the work was saved elsewhere: here no document holds "mes 12",
    // so the older "mes 1" in the recovery file is the best there is and has to survive closing.
    recovery.failure = ENOSPC;
    session.SaveRecovery(GuideState(), "mes 12");
    session.Closing();
    EXPECT_EQ(recovery.writes.size(), 1u) << "closed anyway: the older text is better than none";
}

// A planted recovery file can name any file as its document; only an .lmst
// document comes back as such, and the next save cannot overwrite another.
TEST_F(Session, ARestoredWorkKeepsItsDocumentOnlyWhenThatIsADocument) {
    Write(root / "notes.txt", "my notes");
    Write(root / "game.lmst", EncodeWork(Script("mes 0\r\n")));
    fs::create_symlink(root / "notes.txt", root / "link.lmst");
    fs::create_directory(root / "folder.lmst");
    // To be kept, a document needs a full path, the .lmst ending, and to be neither a link nor a
    // folder. "game.lmst" fails for being relative. A path where nothing exists now is accepted,
    // as a save there overwrites nothing.
    const struct {
        std::string document;
        bool kept;
    } cases[] = {
        {(root / "notes.txt").string(), false},
        {"game.lmst", false},
        {(root / "link.lmst").string(), false},
        {(root / "folder.lmst").string(), false},
        {(root / "game.lmst").string(), true},
        {(root / "moved away.lmst").string(), true},
    };
    for (const auto& c : cases) {
        Work planted = Script("mes 1\r\n");
        planted.documentPath = c.document;
        const WorkSession::Recovered recovered = session.ReadRecovered(EncodeWork(planted));
        EXPECT_EQ(recovered.loaded.work.documentPath, c.kept ? c.document : "") << c.document;
        // Dropping the document also changes the judgement: no other file is then known to hold
        // the work, so it counts as unsaved although it was stored without the mark.
        EXPECT_EQ(recovered.holds, c.kept ? RecoveryHolds::Saved : RecoveryHolds::Unsaved) << c.document;
    }
    // The list of restorable work offers the same, untitled.
    Work planted = Script("mes 1\r\n");
    planted.documentPath = (root / "notes.txt").string();
    const std::string bytes = EncodeWork(planted);
    // The current work is blank but still takes index 0, because leaving out blank works is left
    // to the list; the recovered one is therefore at index 1.
    const std::vector<RestorableWork> works = session.RestorableWorks(Script(""), 600, {{"/s/work-1.lmst", bytes, 500}});
    ASSERT_EQ(works.size(), 2u);
    EXPECT_EQ(works[1].work.documentPath, "");
    EXPECT_EQ(Read(root / "notes.txt"), "my notes");
}

TEST(FileErrors, AreToldInWordsNeverByNumber) {
    EXPECT_EQ(FileErrorText(ELOOP), "シンボリックリンクがループしています");
    EXPECT_EQ(FileErrorText(ENOSPC), "ディスクがいっぱいです");
    char buffer[256];
    // This form of strerror_r returns the text, which need not be in `buffer`, so the returned
    // pointer is what gets compared.
    EXPECT_EQ(FileErrorText(EADDRINUSE), strerror_r(EADDRINUSE, buffer, sizeof buffer));
    EXPECT_EQ(FileErrorText(EADDRINUSE).find("エラー番号"), std::string::npos);
    // An error the program has no words of its own for is told in the
    // system's, in the user's language.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // LANGUAGE has no effect while the locale is plain "C", so the locale must be set first. The
    // Japanese text comes from the system's own message catalogue, which has to be installed.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    ::setenv("LANGUAGE", "ja", 1);
    EXPECT_EQ(FileErrorText(EADDRINUSE), "アドレスは既に使用中です");
    ::unsetenv("LANGUAGE");
    // Puts back the locale for the tests after this one. The old name was copied into a string,
    // because the pointer setlocale returns may not outlast the next call.
    std::setlocale(LC_ALL, before.c_str());
}

TEST_F(Session, ARecoveryFileIsJudgedByWhetherAnotherFileHoldsItsWork) {
    // An empty script that belongs to a document is a work, not a blank: the file is judged saved.
    // Without the document path the same script is blank, even if it has steps.
    Work titled = Script("");
    titled.documentPath = "/d/empty.lmst";
    Work saved = Script("mes 1\r\n");
    saved.documentPath = "/d/game.lmst";
    Work changed = saved;
    changed.unsavedChanges = true;
    GuideState home;
    home.RecordStep(-1, StepType::index, 0, 0);
    Work homePageOnly;
    homePageOnly.steps = StepsOf(home);
    const char* const kept = "」として残してあります。新しい作業で始めます。";
    const struct {
        const char* what;
        std::string bytes;
        RecoveryHolds holds;
        std::string notice;
    } cases[] = {
        {"a blank work", EncodeWork(Script("")), RecoveryHolds::Blank, ""},
        {"steps alone", EncodeWork(homePageOnly), RecoveryHolds::Blank, ""},
        {"untitled work", EncodeWork(Script("mes 1\r\n")), RecoveryHolds::Unsaved, ""},
        {"an empty document's work", EncodeWork(titled), RecoveryHolds::Saved, ""},
        {"a document's work", EncodeWork(saved), RecoveryHolds::Saved, ""},
        {"a document's unsaved changes", EncodeWork(changed), RecoveryHolds::Unsaved, ""},
        {"cut short", "LMSTWORK cut short", RecoveryHolds::Unreadable,
         std::string("前回の作業を復元できませんでした。読めなかったファイルは「/s/aside") + kept},
        {"too long", EncodeWork(Script("mes \"thirteen\"")), RecoveryHolds::Unreadable,
         std::string("前回の作業のスクリプトは長すぎてエディターに入らないため、復元できませんでした。ファイルは「/s/aside") + kept},
        {"NUL bytes", EncodeWork(Script(std::string("a\0b", 3))), RecoveryHolds::Unreadable,
         std::string("前回の作業のスクリプトには NUL 文字（値が 0 のバイト）があり、エディターではそのまま扱えないため、"
                     "復元できませんでした。ファイルは「/s/aside") + kept},
        {"past the size of a work", "", RecoveryHolds::Unreadable,
         std::string("前回の作業のファイルは大きすぎるため（64 MB、手順 100 万個まで）、復元できませんでした。ファイルは「/s/aside") +
             kept},
    };
    for (const auto& c : cases) {
        // For a file past the size limit the session gets no bytes, just this flag, so the flag
        // has to decide before the bytes are looked at.
        const bool tooLarge = c.what == std::string("past the size of a work");
        const WorkSession::Recovered recovered = session.ReadRecovered(c.bytes, tooLarge);
        EXPECT_EQ(recovered.holds, c.holds) << c.what;
        // Only an unreadable file is set aside, so the notice is asked for in that case alone,
        // with the name the file was given there.
        if (recovered.holds == RecoveryHolds::Unreadable) {
            EXPECT_EQ(recovered.AsideNotice("/s/aside"), c.notice) << c.what;
        }
    }
}

// A window nobody used writes nothing a later start could take for work;
// once its file holds a work, it follows the work, blank or not.
TEST_F(Session, AWindowNobodyUsedWritesNoRecoveryFile) {
    // In "typed, then emptied" the first blank script writes nothing, "m" makes the first write
    // and the blank after it the second. If that last one were left out, the file would go on
    // holding "m" and a later start would bring back text the user had deleted.
    const struct {
        const char* what;
        bool tookOverWork;
        const char* document;
        std::vector<const char*> scripts;
        std::size_t written;
    } cases[] = {
        {"never used", false, "", {"", ""}, 0},
        {"typed, then emptied", false, "", {"", "m", ""}, 2},
        {"an empty document of its own", false, "/d/empty.lmst", {""}, 1},
        {"a restored work, emptied", true, "", {""}, 1},
    };
    for (const auto& c : cases) {
        MemoryRecovery recovery;
        WorkSession one(FitsTwelve, (root / "kept").string());
        // The flag says that the file already holds a work taken over at the start. It makes even
        // a first blank script be written, so the restored text does not return once the user has
        // emptied it.
        one.KeepRecoveryIn(&recovery, c.tookOverWork);
        one.Opened(c.document, false);
        for (const char* script : c.scripts) EXPECT_EQ(one.SaveRecovery(GuideState(), script), "") << c.what;
        EXPECT_EQ(recovery.writes.size(), c.written) << c.what;
    }
}

// The list offers what can be opened: the current work, readable
// recovery files (a blank one is left to the list's own rule) and the kept
// works; a damaged file or one too long for the editor is not offered.
TEST_F(Session, TheRestorableWorksAreTheCurrentTheReadableRecoveryFilesAndTheKeptWorks) {
    session.Opened("/d/game.lmst", true);
    // Puts one work into the kept folder for the list to find. It needs the unsaved mark set
    // above, or nothing would be kept.
    ASSERT_FALSE(session.KeepReplacedWork(Script("kept"), Noon()).path.empty());
    const std::string untitled = EncodeWork(Script("mes 1\r\n"));
    const std::string blank = EncodeWork(Script(""));
    const std::string tooLong = EncodeWork(Script("mes \"thirteen\""));
    const std::vector<WorkSession::FoundRecovery> found = {
        {"/s/work-1.lmst", untitled, 500},
        {"/s/work-2.lmst", "LMSTWORK cut short", 400},
        {"/s/work-3.lmst", blank, 300},
        {"/s/work-4.lmst", tooLong, 200},
    };
    const std::vector<RestorableWork> works = session.RestorableWorks(Script("now"), 600, found);
    std::vector<std::string> seen;
    for (const RestorableWork& work : works)
        seen.push_back(std::to_string(int(work.source)) + " " + fs::path(work.path).filename().string() + " " +
                       std::to_string(work.written) + " " + work.work.script);
    // The current work, two of the four recovery files and the kept work. The blank recovery file
    // is still among them; the cut one and the one over twelve bytes are gone.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "0 game.lmst 600 now");
    EXPECT_EQ(seen[1], "1 work-1.lmst 500 mes 1\r\n");
    EXPECT_EQ(seen[2], "1 work-3.lmst 300 ");
    // The time of a kept work comes from the file just written, so it differs from run to run; the
    // row is checked at its two ends.
    EXPECT_EQ(seen[3].substr(0, 2), "2 ");
    EXPECT_EQ(seen[3].substr(seen[3].size() - 5), " kept");
}

TEST_F(Session, TheHspScriptNamesTheLineItCannotStore) {
    EXPECT_EQ(session.HspScriptRefusal("mes 1\r\nmes 2\r\n"), "");
    // Lines are counted from 1, and the notice gives the line so that the user can find the
    // character.
    EXPECT_EQ(session.HspScriptRefusal("mes 1\r\n; 😀\r\n"),
              "2 行目にシフトJISで保存できない文字があるため、HSPスクリプトとして保存できません。");
    const fs::path script = root / "game.hsp";
    EXPECT_EQ(session.SaveHspScript(script.string(), "mes \"表示\"\nend"), "");
    // The script is stored in code page 932, where the first character is \x95\x5c: its second
    // byte equals a backslash and must be stored as it is, not doubled. The lone LF becomes CR LF,
    // and no line end is added after the last line.
    EXPECT_EQ(Read(script), "mes \"\x95\x5c\x8e\xa6\"\r\nend");
    // The folder does not exist and a save does not make it, so the user is told the path and the
    // reason.
    const std::string away = (root / "missing" / "game.hsp").string();
    EXPECT_EQ(session.SaveHspScript(away, "end"),
              "HSPスクリプトを「" + away + "」に保存できませんでした（ファイルまたはフォルダーがありません）。");
}

}  // namespace
