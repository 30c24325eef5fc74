/*
 * Decides when a text being typed is due for a check by a version count and a due time; the caller
 * passes the time in, and nothing here waits.
 */
#include "TypingCheckSchedule.h"

void TypingCheckSchedule::Edited(Clock::time_point now) {
    ++m_version;
    // Each edit moves the time on: edits at 0 and 300 ms give one check, at 800 ms.
    m_due = now + kQuiet;
}

void TypingCheckSchedule::Replaced() {
    ++m_version;
    m_shown = m_version;
    m_due.reset();
    m_told.clear();
}

std::optional<std::uint64_t> TypingCheckSchedule::Due(Clock::time_point now) {
    if (!m_due || now < *m_due)
        return std::nullopt;
    m_due.reset();
    return m_version;
}

std::optional<TypingCheckSchedule::Clock::duration> TypingCheckSchedule::UntilDue(Clock::time_point now) const {
    if (!m_due)
        return std::nullopt;
    return *m_due > now ? *m_due - now : Clock::duration::zero();
}

TypingCheckSchedule::Answer TypingCheckSchedule::Arrived(std::uint64_t version, const std::string& firstProblem) {
    Answer answer;
    if (version != m_version)
        return answer;
    answer.shows = true;
    m_shown = version;
    // An empty answer after a told problem differs too.
    answer.tells = firstProblem != m_told;
    m_told = firstProblem;
    return answer;
}
