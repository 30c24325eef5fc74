#pragma once
#include <atomic>
#include <thread>

// A beat of the clock for the interpreter's step loop. Counting steps says
// nothing of time: one step may append to a note of megabytes. So a thread
// raises a flag every few milliseconds, and the loop, which reads it after
// every step at the cost of one load, lets its host look at the clock and
// the window then. Without a Pulse alive the flag never rises.
class Pulse {
public:
    Pulse();
    ~Pulse();
    Pulse(const Pulse&) = delete;
    Pulse& operator=(const Pulse&) = delete;

    // True once after each beat.
    static bool Take() {
        return s_beat.load(std::memory_order_relaxed) && s_beat.exchange(false, std::memory_order_relaxed);
    }

private:
    static std::atomic<bool> s_beat;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
