#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LumoStudioWindow.h"
#include "Waiting.h"

// What every window test does around its own steps: the program started
// from this process's copy of its folder and its first page waited for,
// links followed, fragments copied by a click, the program's boxes read and
// closed, screenshots (the window's Stage) kept in a folder of the test's
// own.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts a new program (its XDG folders in `home`, or in a fresh one)
    // and waits for its window; on failure keeps a screenshot and names the
    // windows there are.
    bool Start(const std::string& caption = std::string("^") + LumoStudioWindow::kCaption + "$",
               const std::string& home = "");
    // The same, failing the test when it does not start, then waiting for
    // the guide's first page.
    void StartAndWaitForGuide();

    // Follows the link (k counting from the top; -1 the last one) and waits
    // for the page it leads to.
    void FollowLink(int k);
    // Clicks the page where nothing is a link, the way a user clicks to copy
    // the page's fragment, and waits for the clipboard to hold `fragment`.
    void CopyByClick(const std::string& fragment);
    // Waits for the clipboard to hold `bytes`; fails naming `what` when it
    // does not.
    void ExpectClipboard(const std::string& bytes, const std::string& what);
    // Waits for a box of the caption, keeps a screenshot of it, copies its
    // text with Ctrl+C as in any box of Windows and closes it with Return.
    std::string ReadNotice(const std::string& caption, const std::string& stage);
    // Types `path` into the file chooser that has the focus and waits until
    // the chooser's field shows all of it, read back with select-all and
    // copy as a person reads it before pressing Return: a chooser that
    // completes names from a large folder may be seconds behind the keys,
    // and its screen looks settled meanwhile.
    void TypeInChooser(const std::string& path);
    // A fresh folder among this test's screenshots, for the files whose
    // path a test types into a file chooser: the chooser lists and sorts
    // every folder on the path as it completes it, and the temporary folder
    // of a day's runs holds thousands of names, which keep a sanitized
    // program busy for longer than a deadline on a loaded machine.
    std::string FolderOfItsOwn() const;
    // The folder of this test's screenshots and of the program's output.
    const std::string& Artifacts() const { return m_artifacts; }
    // The place for the pointer after a click in the guide: over the
    // editor, where it lights no link.
    void MovePointerAway();

    std::unique_ptr<LumoStudioWindow> program;

private:
    std::string m_artifacts;
};
