/*
 * Tells menu steps from the others by searching a short list; a type that is not listed counts as
 * no menu step.
 */
#include "StepType.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr StepType kMenuSteps[] = {
    StepType::index, StepType::addition, StepType::modification, StepType::deletion,
    StepType::change_camera, StepType::sound, StepType::ground,
};
}

bool IsMenuStep(StepType type) {
    return std::find(std::begin(kMenuSteps), std::end(kMenuSteps), type) != std::end(kMenuSteps);
}
