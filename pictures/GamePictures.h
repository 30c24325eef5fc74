#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PictureCache.h"
#include "PicturePlan.h"
#include "PictureRender.h"
#include "PictureWorker.h"
#include "StepType.h"

class GuideState;

// A picture made and kept, for the page that waits for it.
struct PictureReady {
    std::string key;
    PicturePlan plan;
    std::string url;  // the kept file's URL
};

// The pictures of the guide's pages: the game as the guide's own expected
// script after the page's step shows it, never the editor's text. A page
// gets its line at once; a picture not kept yet is made in the background
// and kept by its key, so that a page seen again costs nothing.
class GamePictures {
public:
    using Log = std::function<void(const std::string&)>;

    // `log` is told of each picture that could not be made, once; it is
    // called on the worker's thread.
    GamePictures(RenderTools tools, std::string cacheFolder, Log log);

    // Adds the page's picture line to the page's bytes, for the state with
    // the page's step just recorded; a page without a picture is left as it
    // is. A picture not kept yet is noted as the one to make next.
    void AddToPage(std::string& page, StepType step, const GuideState& state);

    // Starts making the picture the latest page line waits for, if there is
    // one; `ready` is called on the worker's thread once it is kept.
    // False when there is nothing to make.
    bool RenderWaiting(std::function<void(const PictureReady&)> ready);

    // Returns once the picture under way, if any, is done.
    void WaitIdle() { m_worker.WaitIdle(); }

private:
    struct Job {
        std::string key;
        PicturePlan plan;
        std::vector<std::string> script;
    };
    void Make(const Job& job, const std::function<void(const PictureReady&)>& ready);
    bool HasFailed(const std::string& key);

    RenderTools m_tools;
    PictureCache m_cache;
    Log m_log;
    std::optional<Job> m_waiting;
    std::mutex m_failedMutex;
    std::set<std::string> m_failed;  // not tried again, and logged once
    // Last, so that it stops before what its jobs use goes away.
    PictureWorker m_worker;
};
