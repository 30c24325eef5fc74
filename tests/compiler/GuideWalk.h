#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GuideState.h"

// A page the user opens: its step and the object its name carries (-1 for
// the pages that address the newest object).
struct Visit {
    StepType type;
    std::int32_t object = -1;
};

// A beginner led by the guide alone: records each page's step as the router
// does and carries it out at the arrow, pasting the fragment, replacing or
// deleting the marked lines, or on a modify page changing the values in them.
class GuideWalk {
public:
    GuideWalk();

    void Open(Visit visit);
    void Open(const std::vector<Visit>& visits);

    // The ways on from the home page that the menus offer now, each ending
    // where the user would press the run button.
    std::vector<std::vector<Visit>> Choices() const;

    const GuideState& State() const { return m_state; }
    // The editor's text: the lines joined by CR LF, as the editor holds them.
    std::string Script() const;
    std::size_t LineCount() const { return m_lines.size(); }

private:
    void CarryOut();

    GuideState m_state;
    std::vector<std::string> m_lines;
    std::mt19937 m_random{7};
};
