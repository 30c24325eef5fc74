#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// How long the program takes to answer the window manager's ping, which
// its toolkit answers from the main loop: the time the window is busy with
// something else and answers neither keys nor paints. Pings the window (an
// id as xwininfo prints it) one ping after another from a thread of its
// own, until stopped.
class PingWatch {
public:
    explicit PingWatch(const std::string& window);
    ~PingWatch();
    void Stop();
    // Once stopped.
    std::chrono::microseconds Longest() const { return m_longest; }
    int Answered() const { return m_answered; }
    int Unanswered() const { return m_unanswered; }

private:
    void Watch();

    const unsigned long m_window;
    std::atomic<bool> m_stop{false};
    std::chrono::microseconds m_longest{0};
    int m_answered = 0, m_unanswered = 0;
    std::thread m_thread;
};
