/*
 * Posted jobs pass through one slot, m_waiting, to the thread in Run(); m_mutex guards the slot
 * and both flags, and m_changed wakes whichever side waits on them.
 */
#include "PictureWorker.h"

// m_thread is declared last, so the state Run() reads exists before the thread starts.
PictureWorker::PictureWorker() : m_thread([this] { Run(); }) {}

PictureWorker::~PictureWorker() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_waiting.reset();
    }
    m_changed.notify_all();
    m_thread.join();
}

void PictureWorker::Post(std::function<void()> job) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting = std::move(job);
    }
    m_changed.notify_all();
}

void PictureWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_busy; });
}

void PictureWorker::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_waiting; });
        if (m_stopping)
            return;
        std::function<void()> job = std::move(*m_waiting);
        m_waiting.reset();
        m_busy = true;
        // Unlocked, so that Post() need not wait out a running job.
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}
