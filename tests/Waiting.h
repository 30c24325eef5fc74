#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// The tests wait for what they check, never for a fixed time: Eventually
// looks again every few milliseconds and gives up only after a deadline a
// loaded two-core machine keeps well within, so that a test fails only
// when what it waits for does not come at all; Until fails the test with
// what did not happen.

constexpr std::chrono::milliseconds kPatience{30000};
// Short next to any reaction a person could see, long next to a look at the
// screen or the clipboard, which costs a process start.
constexpr std::chrono::milliseconds kPollInterval{25};

// What a test whose windows live in its own process does between two looks
// in place of sleeping: dispatch their events for the time given (what is
// pending, for none), so that they paint and answer while it waits. Empty
// for tests whose windows are other programs'.
inline std::function<void(std::chrono::milliseconds)>& BetweenLooks() {
    static std::function<void(std::chrono::milliseconds)> dispatch;
    return dispatch;
}

inline void Rest(std::chrono::milliseconds span) {
    if (BetweenLooks())
        BetweenLooks()(span);
    else
        std::this_thread::sleep_for(span);
}

// True as soon as `done` holds; false when it did not by the deadline.
inline bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds deadline = kPatience) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (Rest(std::chrono::milliseconds(0));; Rest(kPollInterval)) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
    }
}

// The same, failing the test with a message naming `what` when it did not.
inline bool Until(const std::string& what, const std::function<bool()>& done,
                  std::chrono::milliseconds deadline = kPatience) {
    if (Eventually(done, deadline)) return true;
    ADD_FAILURE() << "waited " << deadline.count() / 1000.0 << " s for " << what << ", in vain";
    return false;
}

// That something does not happen can only be watched for a while: true when
// `holds` held all through `span`; false, with a failure naming `what`, as
// soon as it did not.
inline bool HoldsFor(const std::string& what, const std::function<bool()>& holds, std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    Rest(std::chrono::milliseconds(0));
    do {
        if (!holds()) {
            ADD_FAILURE() << what << " no longer held";
            return false;
        }
        Rest(kPollInterval);
    } while (std::chrono::steady_clock::now() < end);
    return holds();
}
