#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "TypedProblems.h"

// Checks the editor's text on a thread of its own, so that a long script or
// a slow compile never holds up typing. It works on a copy of the text; a
// text handed in while another waits takes its place, and the answer about
// a text is not handed back once a newer one waits to be checked.
class TypingCheckWorker {
public:
    using Check = std::function<TypedProblems(const std::string& utf8)>;
    // Called on the worker's thread with the version the text was handed in with.
    using Done = std::function<void(std::uint64_t version, TypedProblems problems)>;

    TypingCheckWorker(Check check, Done done);
    // Waits for a check under way to end; none is started after.
    ~TypingCheckWorker();
    TypingCheckWorker(const TypingCheckWorker&) = delete;
    TypingCheckWorker& operator=(const TypingCheckWorker&) = delete;

    void Submit(std::uint64_t version, std::string utf8);

private:
    struct Request {
        std::uint64_t version = 0;
        std::string utf8;
    };
    void Run();

    Check m_check;
    Done m_done;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_waiting;
    bool m_stopping = false;
    std::thread m_thread;  // last: it starts once everything above is made
};
