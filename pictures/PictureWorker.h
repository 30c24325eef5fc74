#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// One thread that does the latest job it was given, off the caller's path.
// A job given while another waits takes its place: only the page shown now
// needs its picture. The job runs on the worker's thread.
class PictureWorker {
public:
    PictureWorker();
    // Waits for the job under way; a job still waiting is dropped.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    void Post(std::function<void()> job);
    // Returns once no job waits and none is under way.
    void WaitIdle();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::function<void()>> m_waiting;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};
