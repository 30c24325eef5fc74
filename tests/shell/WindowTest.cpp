/*
 * Gives window tests their shared steps, which act on the one program object that Start creates or
 * replaces. SetUp has to run first: it makes the folder that Start hands to the program and that
 * FolderOfItsOwn builds in. The steps act through mouse, keys and clipboard, then wait for the
 * visible effect, so the next step does not run ahead of the program.
 */
#include "WindowTest.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <stdlib.h>

void WindowTest::SetUp() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    // A parameterised test has slashes in its name, which would nest folders: "All/Suite.Case/0"
    // becomes "All-Suite.Case-0".
    for (char& c : name)
        if (c == '/') c = '-';
    m_artifacts = std::string(LUMO_ARTIFACT_DIR) + "/" + name;
    std::filesystem::create_directories(m_artifacts);
}

bool WindowTest::Start(const std::string& caption, const std::string& home) {
    program = std::make_unique<LumoStudioWindow>(TestAppDir(), m_artifacts, home);
    if (program->Start(caption)) return true;
    // The program object stays in place after a failure, so the caller can still read its error
    // output.
    program->Stage("start-failed");
    std::fprintf(stderr, "windows: %s\n", ::Run("LC_ALL=C.UTF-8 xwininfo -root -children | grep -i lumo").c_str());
    return false;
}

void WindowTest::StartAndWaitForGuide() {
    ASSERT_TRUE(Start()) << program->ErrorOutput();
    program->WaitForGuide();
}

void WindowTest::MovePointerAway() { MovePointer(program->Margin().right + 200, program->Margin().top + 10); }

void WindowTest::FollowLink(int k) {
    // The shot to compare against needs the pointer off the links, as a lit link would make the
    // page look changed.
    MovePointerAway();
    const Screenshot before = program->WaitForGuide();
    const std::vector<Rect> links = program->Links(before);
    ASSERT_FALSE(links.empty()) << "the page shows a link";
    ASSERT_LT(k, int(links.size())) << "the page shows link " << k;
    // Any negative k takes the last link; only a k checked against the size reaches the cast.
    const Rect& link = k < 0 ? links.back() : links.at(std::size_t(k));
    Click(link.left + 4, link.CentreY());
    MovePointerAway();
    program->WaitForPageAfter(before);
}

void WindowTest::ExpectClipboard(const std::string& bytes, const std::string& what) {
    if (!Until(what, [&] { return ClipboardBytes() == bytes; })) {
        // Reads the clipboard afresh, so bytes that came just after the wait ended still pass.
        EXPECT_EQ(ClipboardBytes(), bytes) << what;
    }
}

void WindowTest::CopyByClick(const std::string& fragment) {
    Click(program->Guide().left + 40, program->Guide().top + 12);
    ExpectClipboard(fragment, "the page's fragment on the clipboard");
}

std::string WindowTest::ReadNotice(const std::string& caption, const std::string& stage) {
    std::vector<std::string> boxes;
    if (!Until("a box titled " + caption, [&] { return !(boxes = FindWindows("^" + caption + "$")).empty(); }))
        return "(no box)";
    FocusWindow(boxes.front());
    program->Stage(stage);
    // What the box copies is known to have come once the clipboard no longer
    // holds what was put there before; a box always has a text.
    OfferOnClipboard("");
    Until("an empty clipboard", [] { return ClipboardBytes().empty(); });
    PressKeys("ctrl+c");
    std::string text;
    Until("the box's text on the clipboard", [&] { return !(text = ClipboardBytes()).empty(); });
    PressKeys("Return");
    // Looks for this window's own id, since another box with the same caption may be open.
    Until("the box titled " + caption + " to close", [&] {
        const auto now = FindWindows("^" + caption + "$");
        return std::find(now.begin(), now.end(), boxes.front()) == now.end();
    });
    return text;
}

void WindowTest::TypeInChooser(const std::string& path) {
    ::Run("xdotool type --delay 40 '" + path + "'");
    // The leading control character keeps this text from being mistaken for a path, so an
    // unchanged clipboard means nothing was copied.
    const std::string before = "\x01 before the copy of the chooser's field";
    OfferOnClipboard(before);
    Until("the clipboard to hold what was put there", [&] { return ClipboardBytes() == before; });
    PressKeys("ctrl+a ctrl+c");
    std::string shown;
    if (!Until("the chooser's field to show " + path, [&] { return (shown = ClipboardBytes()) == path; }))
        ADD_FAILURE() << "the chooser's field shows " << (shown == before ? std::string("nothing copied") : shown);
}

std::string WindowTest::FolderOfItsOwn() const {
    std::string pattern = m_artifacts + "/folder-XXXXXX";
    // mkdtemp fills in the X's within pattern itself; failure gives an empty string.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}
