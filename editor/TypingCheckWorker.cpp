/*
 * Runs checks on one background thread, fed through a single waiting slot guarded by the mutex.
 * Submitting fills the slot and wakes the thread, which empties it and checks with the lock
 * released.
 */
#include "TypingCheckWorker.h"

#include <utility>

TypingCheckWorker::TypingCheckWorker(Check check, Done done)
    : m_check(std::move(check)), m_done(std::move(done)), m_thread([this] { Run(); }) {}

TypingCheckWorker::~TypingCheckWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, or the thread could miss it between testing the condition and
        // falling asleep.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void TypingCheckWorker::Submit(std::uint64_t version, std::string utf8) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = Request{version, std::move(utf8)};
    }
    m_wake.notify_one();
}

void TypingCheckWorker::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_waiting; });
            if (m_stopping)
                return;
            request = std::move(*m_waiting);
            m_waiting.reset();
        }
        TypedProblems problems = m_check(request.utf8);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping || m_waiting)
                continue;
        }
        // A text submitted just before this call no longer stops it, so the receiver must still
        // compare versions.
        m_done(request.version, std::move(problems));
    }
}
