/*
 * Checks the script fragments at two levels: as FindSnippet hands them out, with placeholders
 * still in them, and as BuildSnippet returns them for a recorded GuideState. The stored texts are
 * pinned by byte count, line count and line ends, so an accidental edit shows up. The filled ones
 * are tested by recording steps on a fresh state and looking at the text for the last of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GuideState.h"
#include "Snippets.h"

namespace {

using S = StepType;

// Counts matches that don't overlap, going on behind each one. The searched text must not be
// empty, since pos would then stay where it is and the loop would not end.
std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size()))
        ++n;
    return n;
}

TEST(Snippets, EveryFragmentAsStored) {
    struct Case {
        S type;
        std::size_t bytes;
        std::size_t lines;
    };
    // Sizes are those of the stored text, with two bytes for each line end and the placeholders
    // not yet filled.
    const Case cases[] = {
        {S::template_, 530, 49},          {S::add_character, 118, 8},     {S::disp_character, 64, 4},
        {S::animation_character, 123, 6}, {S::pose_character, 27, 2},     {S::progress_character, 35, 1},
        {S::operate_character, 193, 8},   {S::change_normal_camera, 73, 4}, {S::change_move_camera, 122, 6},
        {S::random_move, 62, 4},          {S::play_sound_file, 50, 4},    {S::add_ground, 62, 2},
        {S::disp_ground, 64, 4},          {S::intersect_ground, 258, 10}, {S::movable_range, 448, 18},
        {S::conflict_character, 308, 18},
    };
    for (const Case& c : cases) {
        const Snippet* snippet = FindSnippet(c.type);
        ASSERT_NE(snippet, nullptr);
        const std::string text = snippet->text;
        EXPECT_EQ(text.size(), c.bytes) << static_cast<int>(c.type);
        // The three equal counts together prove that each CR and LF belongs to a pair: a stray
        // line feed would raise only the last count, a stray carriage return only the second.
        EXPECT_EQ(CountOf(text, "\r\n"), c.lines);
        EXPECT_EQ(CountOf(text, "\r"), c.lines) << "no carriage return outside a CR LF";
        EXPECT_EQ(CountOf(text, "\n"), c.lines);
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "the last line ends in CR LF too";
        const bool startsEmpty = text.compare(0, 2, "\r\n") == 0;
        // Blocks bring their own blank line in front. The template starts the script and
        // progress_character stands in for a single existing line, so a blank line there would be
        // one too many.
        EXPECT_EQ(startsEmpty, c.type != S::template_ && c.type != S::progress_character);
    }
    // Removal, change and menu pages have no fragment, so a caller must check for null before
    // reading text.
    EXPECT_EQ(FindSnippet(S::delete_ground), nullptr);
    EXPECT_EQ(FindSnippet(S::modify_camera_pos), nullptr);
    EXPECT_EQ(FindSnippet(S::index), nullptr);
}

TEST(Snippets, TemplateLines) {
    const std::string t = FindSnippet(S::template_)->text;
    EXPECT_EQ(t.substr(0, 23), "#include \"e3dhsp3.as\"\r\n");
    EXPECT_NE(t.find("\r\n\tE3DInit 0, -1, 0, 16, 0, scid1\r\n\r\n\tchkfps1 = 0\r\n"), std::string::npos);
    EXPECT_NE(t.find("\r\n\ttitle \"Lumo Studio for HSP3\"\r\n"), std::string::npos);
    // 27 is the length of the expected ending with each CR LF counted as two, and has to change
    // along with it.
    EXPECT_EQ(t.substr(t.size() - 27), "\r\n*bye\r\n\r\n\tE3DBye\r\n\r\n\tend\r\n");
}

// In a case, bytes 0 means the size is not checked, and an empty contains means that the result
// must be empty.
struct Filled {
    const char* name;
    std::vector<std::pair<S, std::int32_t>> steps;  // object -1: the newest
    bool removeCarriageReturns;
    std::size_t bytes;
    const char* contains;
};

// The sizes show the filling at work. In the animated display, #c# becomes hsid(0), 4 bytes
// longer, and #f# becomes frameno0, 5 longer, so 35 stored bytes give 44. Object 12 needs 3 bytes
// more than object 0, one extra digit in three places. Without carriage returns, the 8 lines of
// the load block shrink from 130 to 122 bytes.
const Filled kFilled[] = {
    {"object 0 loaded", {{S::add_character, -1}}, false, 130, "\r\n\tE3DSigLoad pathbuf.0, hsid(0)\r\n"},
    {"object 0 loaded, bare line feeds", {{S::add_character, -1}}, true, 122, "\n\tE3DSigLoad pathbuf.0, hsid(0)\n"},
    {"object 12 placed", std::vector<std::pair<S, std::int32_t>>(13, {S::add_character, -1}), false, 133,
     "\r\n\tE3DSetPos hsid(12), 0, 0, 0\r\n"},
    {"pose of object 2", {{S::add_character, -1}, {S::add_character, -1}, {S::add_character, -1}, {S::pose_character, 2}},
     false, 0, "\r\n\tE3DSetNewPose hsid(2), frameno2\r\n"},
    {"animated display of object 0", {{S::add_character, -1}, {S::progress_character, 0}}, false, 44,
     "\t\tE3DRender scid1, hsid(0), 0, frameno0, 0\r\n"},
    {"ground display whatever the object", {{S::add_character, -1}, {S::add_character, -1}, {S::disp_ground, -1}}, false, 74,
     "\r\n\t\tE3DChkInView scid1, ghsid(0)\r\n"},
    {"ground load", {{S::add_ground, -1}}, false, 62, "ghsid(0)"},
    {"following camera on object 1", {{S::add_character, -1}, {S::add_character, -1}, {S::change_move_camera, 1}}, false, 0,
     "\r\n\tE3DGetPos hsid(1),posX,posY,posZ\r\n"},
    {"fixed camera unchanged", {{S::change_normal_camera, 0}}, false, 73, "\tE3DSetCameraPos 0.0, 800.0, -2000.0\r\n"},
    {"collision of object 3", std::vector<std::pair<S, std::int32_t>>{{S::add_character, -1}, {S::conflict_character, 3}}, false,
     316, "if ( hsid(cnt) == null || hsid(3) == hsid(cnt) ) : continue"},
    {"no fragment after a removal", {{S::add_ground, -1}, {S::delete_ground, -1}}, false, 0, ""},
    {"no fragment on a change page", {{S::add_character, -1}, {S::conflict_character, 0}, {S::modify_conflict, 0}}, false, 0, ""},
    {"no fragment on a menu", {{S::addition, 0}}, true, 0, ""},
};

TEST(BuildSnippet, FillsThePlaceholders) {
    for (const Filled& c : kFilled) {
        GuideState s;
        // The steps build up one state, and the last one decides the fragment: after add_ground
        // and then delete_ground nothing is left to paste. RecordStep takes the object before the
        // type, the reverse of the pair.
        for (auto [type, object] : c.steps)
            s.RecordStep(object, type, 0, 0);
        const std::string text = s.BuildSnippet(c.removeCarriageReturns);
        if (c.bytes) {
            EXPECT_EQ(text.size(), c.bytes) << c.name;
        }
        // An empty contains is found in any text, so this line proves nothing for those cases; the
        // comparison below does.
        EXPECT_NE(text.find(c.contains), std::string::npos) << c.name << ":\n" << text;
        if (!*c.contains) {
            EXPECT_EQ(text, "") << c.name;
        }
        // A placeholder left standing would end up in the user's script, so both are looked for in
        // every case.
        EXPECT_EQ(text.find("#c#"), std::string::npos) << c.name;
        EXPECT_EQ(text.find("#f#"), std::string::npos) << c.name;
        if (c.removeCarriageReturns) {
            EXPECT_EQ(text.find('\r'), std::string::npos) << c.name;
        }
    }
}

TEST(BuildSnippet, TemplateComesUnchanged) {
    GuideState s;
    // Before any step is recorded there is nothing to paste, with or without carriage returns.
    EXPECT_EQ(s.BuildSnippet(false), "");
    EXPECT_EQ(s.BuildSnippet(true), "");
    s.RecordStep(-1, S::template_, 0, 45);
    EXPECT_EQ(s.BuildSnippet(false), FindSnippet(S::template_)->text);
}

}  // namespace
