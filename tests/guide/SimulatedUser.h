#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GuideState.h"

// One page visit: the page's step and the object number its name carries.
struct PageVisit {
    StepType type;
    std::int32_t object = 0;
};

// The ways on from the home page that the menus offer in this state, each a
// sequence of visits that ends back on the home page.
std::vector<std::vector<PageVisit>> MenuChoices(const GuideState& state);

// The slips a beginner makes while following the guide.
enum class Mistake {
    ForgetPaste,      // a block not pasted
    PasteElsewhere,   // a block pasted into another section than the arrow's
    PasteTwice,       // a block pasted twice at the arrow
    DeleteBlock,      // after the step, a block of the script deleted
    SkipReplacement,  // lines the arrow marks for replacing left as they were
    // After the step:
    RemoveEmptyLine,   // an empty line deleted
    AddEmptyLine,      // an empty line added above a line of code
    AddCommentLine,    // a line of comment added above a line of code
    CommentAtLineEnd,  // a comment written at the end of a line of code
};

// What a check of the script must then say: the kind of departure as
// guide-replay names it ("same" when the slip changes nothing the check
// compares), its editor line, and for a moved block the line where it
// belongs, for a block pasted twice the line of its first copy; for a
// shifted script, by how many lines.
struct SeededMistake {
    std::string kind;
    std::int32_t line = 0;
    std::int32_t otherLine = -1;
    std::int32_t by = 0;
};

// A beginner who does exactly what each arrow asks: pastes the fragment,
// replaces or deletes the marked lines, or on a modify page types other
// values into them. The user keeps the script as lines and, independently
// of the guide, remembers which blocks are in it and in which order they
// were pasted; from that it knows where every block stands and checks each
// arrow against it before following it.
class SimulatedUser {
public:
    SimulatedUser();

    // Records the page's step as the router does and carries it out.
    // Returns an empty string when the arrow was right, else what was wrong.
    std::string Visit(PageVisit visit);
    // Records the page's step and makes the mistake instead of carrying the
    // step out right. Nothing comes back when the step gives no chance for
    // it; the script is then as after Visit. The user no longer knows his
    // script afterwards: make mistakes on a copy.
    std::optional<SeededMistake> VisitWrongly(PageVisit visit, Mistake mistake);

    // The ways on from the home page that the menus offer now.
    std::vector<std::vector<PageVisit>> Choices() const { return MenuChoices(m_state); }

    const GuideState& State() const { return m_state; }
    const std::vector<std::string>& Script() const { return m_script; }
    // The script as the editor holds it: every line ending in CR LF.
    std::string ScriptText() const;

private:
    struct Block {
        StepType kind;  // the step that pastes this block
        std::int32_t object;
        std::uint64_t pasted;
        std::vector<std::string> lines;
    };
    struct Placed {
        std::int32_t line = -1;
        std::int32_t height = 0;
    };

    // The script with every remembered block where it belongs; finds where
    // the wanted block starts on the way.
    std::vector<std::string> Layout(const Block* wanted = nullptr, Placed* placed = nullptr) const;
    Placed Where(StepType kind, std::int32_t object) const;
    const Block* Find(StepType kind, std::int32_t object) const;
    Block* Find(StepType kind, std::int32_t object);
    // The lines before which a block of another section than this kind's
    // could be pasted.
    std::vector<std::int32_t> OtherSectionsPastePoints(StepType kind) const;
    // The slips made on the lines after a step carried out right.
    std::optional<SeededMistake> SlipInLines(Mistake mistake);

    GuideState m_state;
    std::vector<std::string> m_script;
    bool m_hasTemplate = false;
    std::vector<Block> m_blocks;
    std::uint64_t m_pasteCount = 0;
    std::mt19937 m_random{7};
};

// The lines of a fragment, without their CR LF ends.
std::vector<std::string> SplitLines(const std::string& crlfText);
