#include "GamePictures.h"

#include "ExpectedScript.h"
#include "FileUrl.h"
#include "GuideState.h"
#include "PictureKey.h"
#include "PictureLine.h"

namespace {

// A guided game's picture is a few hundred kilobytes at most: this keeps
// every page of a long guide without letting the folder grow for ever.
constexpr std::size_t kMaxPictures = 200;
constexpr std::uintmax_t kMaxBytes = 64u << 20;

}  // namespace

GamePictures::GamePictures(RenderTools tools, std::string cacheFolder, Log log)
    : m_tools(std::move(tools)), m_cache(std::move(cacheFolder), kMaxPictures, kMaxBytes), m_log(std::move(log)) {}

void GamePictures::AddToPage(std::string& page, StepType step, const GuideState& state) {
    m_waiting.reset();
    const PicturePlan* plan = PicturePlanOf(step);
    // Before the template there is no game to show.
    if (!plan || !state.Layout().HasTemplate())
        return;
    m_waiting = Space{"p" + std::to_string(++m_spaces), plan};
    AddPictureLine(page, PictureLine(m_waiting->name, *plan), *plan);
}

bool GamePictures::RenderWaiting(const GuideState& state, std::function<void(const PictureReady&)> ready) {
    if (!m_waiting)
        return false;
    const Space space = std::move(*m_waiting);
    m_waiting.reset();
    ExpectedScript script = ExpectedScriptOf(state);
    const std::string key = PictureKeyOf(script.lines, *space.plan);
    if (const std::optional<std::string> kept = m_cache.Find(key)) {
        ready({space.name, *space.plan, FileUrlOfLocalPath(*kept)});
        return false;
    }
    if (HasFailed(key))
        return false;
    m_worker.Post([this, job = Job{key, space.name, *space.plan, std::move(script.lines)}, ready = std::move(ready)] {
        Make(job, ready);
    });
    return true;
}

void GamePictures::Make(const Job& job, const std::function<void(const PictureReady&)>& ready) {
    // The same picture asked for twice in a row is made once.
    if (const std::optional<std::string> kept = m_cache.Find(job.key)) {
        ready({job.space, job.plan, FileUrlOfLocalPath(*kept)});
        return;
    }
    const RenderResult rendered = RenderPicture(job.script, job.plan, m_tools);
    std::optional<std::string> kept;
    if (!rendered.png.empty())
        kept = m_cache.Store(job.key, rendered.png);
    if (kept) {
        ready({job.space, job.plan, FileUrlOfLocalPath(*kept)});
        return;
    }
    const std::lock_guard<std::mutex> lock(m_failedMutex);
    if (m_failed.insert(job.key).second && m_log)
        m_log("the game's picture " + job.key + " could not be made: " +
              (rendered.error.empty() ? "it could not be kept" : rendered.error));
}

bool GamePictures::HasFailed(const std::string& key) {
    const std::lock_guard<std::mutex> lock(m_failedMutex);
    return m_failed.count(key) != 0;
}
