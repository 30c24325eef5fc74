/*
 * Decodes saved bytes, then rebuilds the guide from the decoded steps, and gathers guide and
 * script back into one work.
 */
#include "WorkLoading.h"

#include "GuideRebuild.h"

LoadedWork LoadWork(const std::string& bytes) {
    LoadedWork loaded;
    DecodedWork decoded = DecodeWork(bytes);
    loaded.fault = decoded.fault;
    if (decoded.fault != WorkFault::None) return loaded;
    loaded.guide = RebuildGuide(decoded.work.steps);
    if (!loaded.guide) {
        loaded.fault = WorkFault::Damaged;
        return loaded;
    }
    // Filled last, so a failed load carries only its fault and a default work.
    loaded.work = std::move(decoded.work);
    return loaded;
}

Work CurrentWork(const GuideState& guide, const std::string& script) {
    Work work;
    work.steps = StepsOf(guide);
    work.script = script;
    return work;
}

// Even a single space counts as content.
bool IsBlankWork(const std::string& script) { return script.empty(); }
