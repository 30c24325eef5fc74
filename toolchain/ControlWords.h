#pragma once
#include <cstdint>
#include <string_view>

// The words that steer a program rather than call a command: the blocks,
// the jumps and the ends. The name table lists them as statements, the
// checker reads the shapes of blocks from them and the parser lays out
// code for each.
enum class Control : std::uint8_t {
    Goto, Gosub, Return, End, Stop, On, OnExit,
    If, Else, Repeat, Loop, Foreach, While, Wend, Do, Until, For, Next,
    Switch, Case, Default, Swbreak, Swend, Break, Continue,
};

// How a word shapes blocks and jumps; the others stand like commands
// (return, end, stop …), as do break and continue inside a loop.
enum class Shape : std::uint8_t { None, If, Else, LoopJump, Opener, Closer, Jump, On };

struct ControlWord {
    std::string_view word;
    Control control;
    Shape shape;
    std::string_view closer;  // the word that closes an opener's block
};

// In the name table's order; of two openers with one closer, the one
// named first in a message comes first.
inline constexpr ControlWord kControlWords[] = {
    {"goto", Control::Goto, Shape::Jump, {}},
    {"gosub", Control::Gosub, Shape::Jump, {}},
    {"return", Control::Return, Shape::None, {}},
    {"end", Control::End, Shape::None, {}},
    {"stop", Control::Stop, Shape::None, {}},
    {"on", Control::On, Shape::On, {}},
    {"onexit", Control::OnExit, Shape::None, {}},
    {"if", Control::If, Shape::If, {}},
    {"else", Control::Else, Shape::Else, {}},
    {"repeat", Control::Repeat, Shape::Opener, "loop"},
    {"loop", Control::Loop, Shape::Closer, {}},
    {"foreach", Control::Foreach, Shape::Opener, "loop"},
    {"while", Control::While, Shape::Opener, "wend"},
    {"wend", Control::Wend, Shape::Closer, {}},
    {"do", Control::Do, Shape::Opener, "until"},
    {"until", Control::Until, Shape::Closer, {}},
    {"for", Control::For, Shape::Opener, "next"},
    {"next", Control::Next, Shape::Closer, {}},
    {"switch", Control::Switch, Shape::Opener, "swend"},
    {"case", Control::Case, Shape::None, {}},
    {"default", Control::Default, Shape::None, {}},
    {"swbreak", Control::Swbreak, Shape::None, {}},
    {"swend", Control::Swend, Shape::Closer, {}},
    {"break", Control::Break, Shape::LoopJump, {}},
    {"continue", Control::Continue, Shape::LoopJump, {}},
    // The spellings the standard header's loop macros once used, which
    // programs still write inside their loops.
    {"_break", Control::Break, Shape::LoopJump, {}},
    {"_continue", Control::Continue, Shape::LoopJump, {}},
};

// The row of a word in lower case, or null for any other word.
inline const ControlWord* FindControlWord(std::string_view key) {
    for (const ControlWord& row : kControlWords)
        if (row.word == key)
            return &row;
    return nullptr;
}
