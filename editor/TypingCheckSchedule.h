#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// When the editor's text is checked as the user types, and which check's
// answer still holds. Every change of the text makes a new version of it;
// an edit asks for a check once the text has stood still for a while, and
// only the answer about the version that stands now is shown: an older
// check's answer, arriving late, is dropped.
class TypingCheckSchedule {
public:
    using Clock = std::chrono::steady_clock;
    // Long enough for a word to be typed out, short enough to come while
    // the user still looks at the line.
    static constexpr Clock::duration kQuiet = std::chrono::milliseconds(500);

    // The user changed the text.
    void Edited(Clock::time_point now);
    // The whole text was set (a work opened, File New): nothing to check
    // until the user edits it, and no earlier answer holds.
    void Replaced();

    // The version to check now, when the text has stood still long enough
    // since its last edit; each version is handed out once.
    std::optional<std::uint64_t> Due(Clock::time_point now);
    // How long from `now` until a check is due; zero when one is, and
    // nothing when none will be without another edit.
    std::optional<Clock::duration> UntilDue(Clock::time_point now) const;

    // What to do with a check's answer.
    struct Answer {
        bool shows = false;  // it is about the text as it stands: its marks go up
        bool tells = false;  // the status bar hears of it: its first problem differs from the one last told
    };
    Answer Arrived(std::uint64_t version, const std::string& firstProblem);

    // Whether the marks shown are about the text as it stands, so that the
    // messages at their positions are the right ones.
    bool MarksHold() const { return m_shown == m_version; }
    std::uint64_t Version() const { return m_version; }

private:
    std::uint64_t m_version = 0;
    std::uint64_t m_shown = 0;         // the version the marks shown are about
    std::optional<Clock::time_point> m_due;
    std::string m_told;                // the first problem the status bar was told of
};
