// A program that holds the clipboard and never answers, in the real program
// under Xvfb: pasting into the editor gives up within two seconds and says
// so, the window goes on working, and copying a fragment from the guide is
// not held up at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "GuidePageTable.h"
#include "GuideState.h"
#include "WindowTest.h"

namespace {

using Clock = std::chrono::steady_clock;

// The stand-in owner, started and holding the clipboard, ended with the test.
class SilentOwner {
public:
    SilentOwner() {
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            execl(LUMO_SILENT_CLIPBOARD_OWNER, LUMO_SILENT_CLIPBOARD_OWNER, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char said[6] = {};
        m_owns = read(out[0], said, 5) == 5 && std::string(said) == "owner";
        close(out[0]);
    }
    ~SilentOwner() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Owns() const { return m_owns; }

private:
    pid_t m_pid = -1;
    bool m_owns = false;
};

class SilentClipboardOwner : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartAndWaitForGuide();
    }
    void TearDown() override {
        if (!program) return;
        program->CloseNotices();
        if (program->Running()) {
            EXPECT_EQ(program->Exit(), 0);
        }
    }

    // How long until a notice of the program shows.
    Clock::duration UntilNotice(Clock::time_point from) {
        Until("a notice", [] { return !FindWindows("^LumoStudio$").empty(); });
        return Clock::now() - from;
    }
};

TEST_F(SilentClipboardOwner, PastingGivesUpWithinTwoSecondsAndSaysSo) {
    program->ClickEditorEnd();
    const SilentOwner owner;
    ASSERT_TRUE(owner.Owns());
    const auto pressed = Clock::now();
    PressKeys("ctrl+v");
    const auto waited = UntilNotice(pressed);
    program->Stage("clipboard-busy-notice");
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    EXPECT_GE(waited, std::chrono::milliseconds(1500)) << "the owner was not given its time";
    ASSERT_EQ(FindWindows("^LumoStudio$").size(), 1u);
    program->CloseNotices();

    // The window goes on: typing works, and what is typed is all there is.
    program->ClickEditorEnd();
    PressKeys("ctrl+a BackSpace");
    ::Run("xdotool type --delay 20 'mes 7'");
    EXPECT_EQ(program->EditorText(), "mes 7");
}

TEST_F(SilentClipboardOwner, PastingFromAnAnsweringOwnerStillWorks) {
    program->ClickEditorEnd();
    PressKeys("ctrl+a BackSpace");
    OfferOnClipboard("a = 1\nmes a");
    ASSERT_TRUE(Until("the lines on the clipboard", [] { return ClipboardBytes() == "a = 1\nmes a"; }));
    PressKeys("ctrl+v");
    // Copied back out, the editor's lines end the way this system's do; the
    // copy comes after the paste, which is over by then.
    EXPECT_EQ(program->EditorText(), "a = 1\nmes a");
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty());
}

TEST_F(SilentClipboardOwner, CopyingAFragmentIsNotHeldUp) {
    const SilentOwner owner;
    ASSERT_TRUE(owner.Owns());
    // The home page's link leads to the template page; a click there copies
    // the template.
    const Screenshot home = program->WaitForGuide();
    ASSERT_FALSE(program->Links(home).empty());
    Click(program->Links(home).front().left + 4, program->Links(home).front().CentreY());
    MovePointerAway();
    const Screenshot page = program->WaitForPageAfter(home);
    ASSERT_FALSE(program->Links(page).empty());
    const auto clicked = Clock::now();
    Click(program->Links(page).back().left + 4, program->Links(page).back().CentreY());
    const std::string copied = ClipboardBytes();
    EXPECT_LT(Clock::now() - clicked, std::chrono::seconds(2));
    EXPECT_NE(copied.find("e3dhsp3.as"), std::string::npos) << copied;
    EXPECT_TRUE(FindWindows("^LumoStudio$").empty()) << "a copy that worked showed a notice";
}

// A page's fragment is copied once; every page the guide leads to copies
// its own, also when the clipboard the guide empties on the way is another
// program's that never answers.
TEST_F(SilentClipboardOwner, ThePageAfterABusyClipboardCopiesItsFragment) {
    GuideState model;
    const auto record = [&model](const char* page) {
        const auto match = GuidePageTable().Match(page);
        ASSERT_TRUE(match) << page;
        model.RecordStep(match->row->object == StepObject::Page ? match->number : -1, match->row->type,
                         match->row->mode, match->row->lineCount);
    };
    record("index");
    FollowLink(0);
    record("template");
    CopyByClick(model.BuildSnippet(false));
    {
        const SilentOwner owner;
        ASSERT_TRUE(owner.Owns());
        FollowLink(-1);
        record("index");
        FollowLink(0);
        record("add_character");
        program->Stage("clipboard-busy-next-page");
    }
    ASSERT_TRUE(Until("the silent owner's clipboard to go", [] { return ClipboardBytes().empty(); }));
    CopyByClick(model.BuildSnippet(false));
    program->Stage("clipboard-busy-copied-again");
}

}  // namespace
