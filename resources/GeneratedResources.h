/*
 * Declares the generated image and sound tables; arrays of unknown size come with a separate
 * count.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "EmbeddedResources.h"

// Written at build time by resource_generator.
struct GeneratedIcon {
    // Several rows may carry the same id, one for each size of an icon.
    int resource;
    EmbeddedPng png;
};

extern const GeneratedIcon kGeneratedIcons[];
extern const std::size_t kGeneratedIconCount;
extern const EmbeddedPng kGeneratedToolbarStrip;
extern const std::int16_t kGeneratedChime[];
extern const std::size_t kGeneratedChimeCount;
extern const unsigned kGeneratedChimeRate;
