/*
 * Looks up the generated image and sound data by resource id; the results point into static data,
 * so nobody has to free them.
 */
#include "EmbeddedResources.h"

#include "GeneratedResources.h"
#include "ResourceIds.h"

std::vector<EmbeddedPng> FindIcon(int id) {
    std::vector<EmbeddedPng> sizes;
    // Matches keep the order of the generated table, so the largest-first promise rests on that
    // table's order.
    for (std::size_t i = 0; i < kGeneratedIconCount; ++i)
        if (kGeneratedIcons[i].resource == id) sizes.push_back(kGeneratedIcons[i].png);
    return sizes;
}

const EmbeddedPng* FindToolbarStrip(int id) { return id == res::kMainFrame ? &kGeneratedToolbarStrip : nullptr; }

const EmbeddedWave* FindWave(int id) {
    static const EmbeddedWave kChime{1, kGeneratedChimeRate, kGeneratedChime, kGeneratedChimeCount};
    return id == res::kCopySound ? &kChime : nullptr;
}
