#pragma once
#include <cstdint>
#include <cstdio>

#include "GuideState.h"
#include "StepType.h"

// The page writers as the router sees them: the page that a step shows,
// written into a file the router has opened. The guide names steps, never
// page texts; which text a step shows, and which steps share one, is the
// writers' business.
class PageWriters {
public:
    // False for a step whose page is supplied as it is (the template).
    virtual bool HasPage(StepType step) const = 0;

    // Writes the whole page of the step into the file, from the state with
    // the step just recorded, and leaves the file open. Pages without an
    // object number ignore n. True when the whole page went into the file;
    // only then does it replace the page on disk.
    virtual bool Write(StepType step, std::FILE* file, std::int32_t n, const GuideState& state) const = 0;

protected:
    ~PageWriters() = default;
};
