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
    AddPictureLine(page, m_waiting->name, *plan);
}

// The blocks that stand are a few dozen, taken from the layout as they are;
// the script's lines, its hash and the kept file are worked out by the
// worker from them.
void GamePictures::RenderWaiting(const GuideState& state, std::function<void(const PictureReady&)> ready) {
    if (!m_waiting)
        return;
    Job job{std::move(m_waiting->name), m_waiting->plan, state.Layout().StandingBlocks(), std::move(ready)};
    m_waiting.reset();
    m_worker.Post([this, job = std::move(job)] { Make(job); });
}

void GamePictures::Make(const Job& job) {
    const ExpectedScript script = ExpectedScriptOf(job.standing);
    const std::string key = PictureKeyOf(script.lines, *job.plan);
    if (const std::optional<std::string> kept = m_cache.Find(key)) {
        job.ready({job.space, *job.plan, FileUrlOfLocalPath(*kept)});
        return;
    }
    if (m_failed.count(key) != 0)
        return;
    const RenderResult rendered = RenderPicture(script.lines, *job.plan, m_tools);
    std::optional<std::string> kept;
    if (!rendered.png.empty())
        kept = m_cache.Store(key, rendered.png);
    if (kept) {
        job.ready({job.space, *job.plan, FileUrlOfLocalPath(*kept)});
        return;
    }
    m_failed.insert(key);
    if (m_log)
        m_log("the game's picture " + key + " could not be made: " +
              (rendered.error.empty() ? "it could not be kept" : rendered.error));
}
