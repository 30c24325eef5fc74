#include "GuideStepTable.h"

#include <stdexcept>

#include "RoutingTable.h"

StepArguments ArgumentsOf(StepType type) {
    for (const RouteRow& row : kRoutingTable)
        if (row.type == type)
            return {row.object == StepObject::Newest, row.mode, row.lineCount};
    throw std::invalid_argument("no page records this step");
}
