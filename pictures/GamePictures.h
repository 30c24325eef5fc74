#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PictureCache.h"
#include "PicturePlan.h"
#include "PictureRender.h"
#include "PictureWorker.h"
#include "ScriptLayout.h"
#include "StepType.h"

class GuideState;

// A picture made or found kept, for the page that waits for it.
struct PictureReady {
    std::string space;  // the page's space that waits for it
    PicturePlan plan;
    std::string url;    // the kept file's URL
};

// The pictures of the guide's pages: the game as the guide's own expected
// script after the page's step shows it, never the editor's text. A page
// gets its empty space at once, with nothing of the script worked out on
// the click's path; then, on the worker's thread, the script is worked out
// and its picture looked up by the script's hash and, when it is not kept
// yet, made and kept, so that a page seen again, or the same script reached
// another way, costs no render. The caller's thread only notes which blocks
// stand in the script.
class GamePictures {
public:
    using Log = std::function<void(const std::string&)>;

    // `log` is told of each picture that could not be made, once; it is
    // called on the worker's thread.
    GamePictures(RenderTools tools, std::string cacheFolder, Log log);

    // Adds the page's picture line to the page's bytes, for the state with
    // the page's step just recorded; a page without a picture is left as it
    // is. The space is noted as the one to fill next.
    void AddToPage(std::string& page, StepType step, const GuideState& state);

    // Fills the space the latest page line made, from the same state, once
    // the page is on its way: `ready` is called on the worker's thread with
    // the kept picture, found or made; never for a picture that could not
    // be made. Nothing happens when no space waits.
    void RenderWaiting(const GuideState& state, std::function<void(const PictureReady&)> ready);

    // Returns once the picture under way, if any, is done.
    void WaitIdle() { m_worker.WaitIdle(); }

private:
    struct Space {
        std::string name;
        const PicturePlan* plan;
    };
    struct Job {
        std::string space;
        const PicturePlan* plan;
        std::vector<ScriptLayout::Standing> standing;  // the script's blocks
        std::function<void(const PictureReady&)> ready;
    };
    // On the worker's thread.
    void Make(const Job& job);

    RenderTools m_tools;
    PictureCache m_cache;
    Log m_log;
    std::optional<Space> m_waiting;
    std::uint64_t m_spaces = 0;  // spaces made, to tell each page's apart
    std::set<std::string> m_failed;  // not tried again, and logged once; the worker's own
    // Last, so that it stops before what its jobs use goes away.
    PictureWorker m_worker;
};
