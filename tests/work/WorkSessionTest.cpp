// What the work session decides for the file commands, without a window:
// which work is kept before it is replaced, how a chosen document is
// judged, what a save and the recovery file hold, and what the user is told.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GuideRebuild.h"
#include "RecoveryStore.h"
#include "WorkSession.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Keeps every write in memory; fails with `failure` while it is set.
class MemoryRecovery : public RecoveryStore {
public:
    const std::string& Path() const override { return m_path; }
    int Write(const std::string& bytes) override {
        if (failure == 0) writes.push_back(bytes);
        return failure;
    }
    std::vector<std::string> writes;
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

std::tm Noon() {
    std::tm when{};
    when.tm_year = 126, when.tm_mon = 11, when.tm_mday = 18, when.tm_hour = 12;
    return when;
}

class Session : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(root); }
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
        fs::remove(kept.path);
    }
}

TEST_F(Session, WorksKeptInTheSameSecondTakeNumbers) {
    session.Opened("", true);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(fs::path(session.KeepReplacedWork(Script("a"), Noon()).path).filename());
    EXPECT_EQ(names, (std::vector<std::string>{"作業 2026-12-18 12.00.00.lmst", "作業 2026-12-18 12.00.00 (2).lmst",
                                               "作業 2026-12-18 12.00.00 (3).lmst"}));
}

TEST_F(Session, AWorkThatCannotBeKeptIsNotReplaced) {
    Write(root / "kept", "a file where the folder should be");
    session.Opened("", true);
    const WorkSession::Kept blocked = session.KeepReplacedWork(Script("mes 1"), Noon());
    EXPECT_FALSE(blocked.replaceable);
    EXPECT_EQ(blocked.path, "");
    EXPECT_EQ(blocked.notice, "前の作業を「" + (root / "kept").string() +
                                  "/作業 2026-12-18 12.00.00.lmst」に保存できなかったため（フォルダーがありません）、"
                                  "作業を入れ替えませんでした。作業はエディターに残っています。");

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
    const struct {
        const char* name;
        const char* bytes;  // null: no such file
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
    };
    for (const auto& c : cases) {
        const fs::path path = root / c.name;
        if (c.bytes) Write(path, std::string(c.bytes, c.size));
        const WorkSession::Opening opening = session.ReadDocument(path.string());
        EXPECT_EQ(opening.kind, c.kind) << c.name;
        EXPECT_EQ(opening.notice, c.notice ? "「" + path.string() + c.notice : "") << c.name;
    }

    const fs::path tooLong = root / "long.lmst";
    Write(tooLong, EncodeWork(Script("mes \"thirteen\"")));
    const WorkSession::Opening refused = session.ReadDocument(tooLong.string());
    EXPECT_EQ(refused.kind, WorkSession::OpenKind::Refused);
    EXPECT_EQ(refused.notice, "「" + tooLong.string() +
                                  "」のスクリプトは長すぎてエディターに入らないため開けません。今の作業はそのまま残っています。");

    const fs::path good = root / "game.lmst";
    Write(good, EncodeWork(Script("mes 1\r\n")));
    const WorkSession::Opening opened = session.ReadDocument(good.string());
    ASSERT_EQ(opened.kind, WorkSession::OpenKind::Work);
    EXPECT_EQ(opened.loaded.work.script, "mes 1\r\n");
    EXPECT_TRUE(opened.loaded.guide);
}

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

    EXPECT_TRUE(session.Changed(true));
    const std::string away = (root / "missing" / "game.lmst").string();
    EXPECT_EQ(session.SaveDocument(away, Script("mes 2\r\n")),
              "「" + away + "」に保存できませんでした（ファイルまたはフォルダーがありません）。作業はエディターに残っています。別の場所に保存してください。");
    EXPECT_EQ(session.DocumentPath(), saved.string());
    EXPECT_TRUE(session.HasUnsavedChanges());
}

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
    EXPECT_EQ(session.SaveRecovery(Script("a")), "") << "without a recovery file nothing is written";
    session.KeepRecoveryIn(&recovery);
    session.Opened("/d/game.lmst", false);
    session.Changed(true);
    EXPECT_EQ(session.SaveRecovery(Script("mes 1\r\n")), "");
    ASSERT_EQ(recovery.writes.size(), 1u);
    const DecodedWork written = DecodeWork(recovery.writes[0]);
    EXPECT_EQ(written.work.script, "mes 1\r\n");
    EXPECT_EQ(written.work.documentPath, "/d/game.lmst");
    EXPECT_TRUE(written.work.unsavedChanges);

    const std::string told = "作業を自動保存できませんでした（ディスクがいっぱいです）。保存先: 「" + recovery.Path() +
                             "」\n作業はエディターに残っています。次に変更したときにもう一度保存します。";
    const struct {
        int failure;
        const char* notice;
    } saves[] = {{ENOSPC, told.c_str()}, {ENOSPC, ""}, {0, ""}, {ENOSPC, told.c_str()}};
    for (const auto& save : saves) {
        recovery.failure = save.failure;
        EXPECT_EQ(session.SaveRecovery(Script("mes 2\r\n")), save.notice) << save.failure;
        EXPECT_EQ(session.RecoverySaved(), save.failure == 0) << save.failure;
    }
    EXPECT_EQ(recovery.writes.size(), 2u);
}

TEST_F(Session, ARecoveryFileIsJudgedByWhetherAnotherFileHoldsItsWork) {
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
    };
    for (const auto& c : cases) {
        const WorkSession::Recovered recovered = session.ReadRecovered(c.bytes);
        EXPECT_EQ(recovered.holds, c.holds) << c.what;
        if (recovered.holds == RecoveryHolds::Unreadable) {
            EXPECT_EQ(recovered.AsideNotice("/s/aside"), c.notice) << c.what;
        }
    }
}

// A window nobody used writes nothing a later start could take for work;
// once its file holds a work, it follows the work, blank or not.
TEST_F(Session, AWindowNobodyUsedWritesNoRecoveryFile) {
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
        one.KeepRecoveryIn(&recovery, c.tookOverWork);
        one.Opened(c.document, false);
        for (const char* script : c.scripts) EXPECT_EQ(one.SaveRecovery(Script(script)), "") << c.what;
        EXPECT_EQ(recovery.writes.size(), c.written) << c.what;
    }
}

// The list offers what can be opened: the current work, readable
// recovery files (a blank one is left to the list's own rule) and the kept
// works; a damaged file or one too long for the editor is not offered.
TEST_F(Session, TheRestorableWorksAreTheCurrentTheReadableRecoveryFilesAndTheKeptWorks) {
    session.Opened("/d/game.lmst", true);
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
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "0 game.lmst 600 now");
    EXPECT_EQ(seen[1], "1 work-1.lmst 500 mes 1\r\n");
    EXPECT_EQ(seen[2], "1 work-3.lmst 300 ");
    EXPECT_EQ(seen[3].substr(0, 2), "2 ");
    EXPECT_EQ(seen[3].substr(seen[3].size() - 5), " kept");
}

TEST_F(Session, TheHspScriptNamesTheLineItCannotStore) {
    EXPECT_EQ(session.HspScriptRefusal("mes 1\r\nmes 2\r\n"), "");
    EXPECT_EQ(session.HspScriptRefusal("mes 1\r\n; 😀\r\n"),
              "2 行目にシフトJISで保存できない文字があるため、HSPスクリプトとして保存できません。");
    const fs::path script = root / "game.hsp";
    EXPECT_EQ(session.SaveHspScript(script.string(), "mes \"表示\"\nend"), "");
    EXPECT_EQ(Read(script), "mes \"\x95\x5c\x8e\xa6\"\r\nend");
    const std::string away = (root / "missing" / "game.hsp").string();
    EXPECT_EQ(session.SaveHspScript(away, "end"),
              "HSPスクリプトを「" + away + "」に保存できませんでした（ファイルまたはフォルダーがありません）。");
}

}  // namespace
