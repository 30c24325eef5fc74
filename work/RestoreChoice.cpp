/*
 * Picks the recovery candidate to take over and those to discard, as indexes into the caller's
 * vector. Blank ones are all discarded; a saved one that is not chosen appears in neither result.
 */
#include "RestoreChoice.h"

#include <algorithm>
#include <numeric>

RestorePlan ChooseRestore(const std::vector<RecoveryCandidate>& candidates) {
    std::vector<std::size_t> newestFirst(candidates.size());
    std::iota(newestFirst.begin(), newestFirst.end(), std::size_t(0));
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return candidates[a].written > candidates[b].written; });
    RestorePlan plan;
    std::optional<std::size_t> newestSaved;
    for (const std::size_t i : newestFirst) {
        switch (candidates[i].holds) {
        case RecoveryHolds::Blank: plan.discard.push_back(i); break;
        case RecoveryHolds::Saved:
            if (!newestSaved) newestSaved = i;
            break;
        case RecoveryHolds::Unsaved:
        case RecoveryHolds::Unreadable:
            if (!plan.takeOver) plan.takeOver = i;
            break;
        }
    }
    // A saved candidate is only the fallback: an unsaved one written at 100 wins over a saved one
    // written at 200. With none but blank candidates, takeOver stays empty.
    if (!plan.takeOver) plan.takeOver = newestSaved;
    return plan;
}
