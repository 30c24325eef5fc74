/*
 * Looks up the arguments that a step's page records, and throws when no page records it.
 */
#include "GuideStepTable.h"

#include <stdexcept>

#include "GuidePageTable.h"

StepArguments ArgumentsOf(StepType type) {
    const PageRow* row = GuidePageTable().RowOf(type);
    if (!row)
        throw std::invalid_argument("no page records this step");
    return {row->object == StepObject::Newest, row->mode, row->lineCount};
}
