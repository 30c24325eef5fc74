#pragma once
#include <chrono>
#include <thread>

// How long a test waits for what it checks before it gives up: long enough
// for a loaded machine of two cores, so that a test fails only when what it
// waits for does not come at all. Waiting ends as soon as it comes.
constexpr std::chrono::seconds kPatience{30};

// Asks `done` every few milliseconds until it holds; false when it still
// does not once `patience` has passed.
template <class Done>
bool WaitUntil(Done&& done, std::chrono::milliseconds patience = kPatience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}
