/*
 * Checks the recent files list and the two file name helpers on plain strings, without a window.
 * Lists are compared whole, so a wrong order or a leftover entry fails as well as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTitle.h"
#include "FullPath.h"
#include "RecentFiles.h"

using Names = std::vector<std::string>;

TEST(RecentFiles, KeepsTheFourLatestMostRecentFirst) {
    RecentFiles recent;
    for (const char* name : {"/a.lmst", "/b.lmst", "/c.lmst", "/d.lmst", "/e.lmst"}) recent.Add(name);
    EXPECT_EQ(recent.Entries(), (Names{"/e.lmst", "/d.lmst", "/c.lmst", "/b.lmst"}));
}

// Moving a listed name drops nothing from a full list: "/d" stays last. Adding the name already in
// front changes nothing.
TEST(RecentFiles, OpeningAListedFileMovesItToTheFrontOnce) {
    RecentFiles recent(Names{"/a", "/b", "/c", "/d"});
    recent.Add("/c");
    EXPECT_EQ(recent.Entries(), (Names{"/c", "/a", "/b", "/d"}));
    recent.Add("/c");
    EXPECT_EQ(recent.Entries(), (Names{"/c", "/a", "/b", "/d"}));
}

TEST(RecentFiles, AnEmptyNameIsNoFile) {
    RecentFiles recent(Names{"/a"});
    recent.Add("");
    EXPECT_EQ(recent.Entries(), (Names{"/a"}));
}

TEST(RecentFiles, AListReadBackIsCleanedInItsOrder) {
    struct Case {
        Names stored;
        Names kept;
    };
    // A repeated name keeps its earlier place, and a list too long loses its end. In the last row
    // four empty names come before "/5", which stays only if they are removed before the limit of
    // four is applied.
    const Case cases[] = {
        {{}, {}},
        {{"/a", "", "/b"}, {"/a", "/b"}},
        {{"/a", "/b", "/a", "/c"}, {"/a", "/b", "/c"}},
        {{"/1", "/2", "/3", "/4", "/5", "/6"}, {"/1", "/2", "/3", "/4"}},
        {{"", "", "", "", "/5"}, {"/5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecentFiles(c.stored).Entries(), c.kept);
}

TEST(FullPath, NamesTheFileFromWhereTheUserStarted) {
    struct Case {
        const char* name;
        const char* currentDir;
        const char* full;
    };
    // An absolute name ignores the current folder, and "." and ".." are folded away in both kinds.
    // An empty name stays empty instead of becoming the folder.
    const Case cases[] = {
        {"game.lmst", "/home/a", "/home/a/game.lmst"},
        {"./game.lmst", "/home/a/", "/home/a/game.lmst"},
        {"../b/game.lmst", "/home/a", "/home/b/game.lmst"},
        {"/srv/x/../game.lmst", "/home/a", "/srv/game.lmst"},
        {"ゲーム 1.lmst", "/home/a", "/home/a/ゲーム 1.lmst"},
        {"", "/home/a", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FullPath(c.name, c.currentDir), c.full) << c.name;
}

TEST(DocumentTitle, IsTheFileNameWithoutFolders) {
    EXPECT_EQ(DocumentTitleOf("/home/a/game.lmst"), "game.lmst");
    EXPECT_EQ(DocumentTitleOf("/home/a/ゲーム.txt"), "ゲーム.txt");
    EXPECT_EQ(DocumentTitleOf("/home/a/noext"), "noext");
    // Nothing follows the last slash, so the whole path comes back instead of an empty title.
    EXPECT_EQ(DocumentTitleOf("/home/a/"), "/home/a/");
}
