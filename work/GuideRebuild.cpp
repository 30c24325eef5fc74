#include "GuideRebuild.h"

#include "GuidePageTable.h"

namespace {

const PageRow* RowRecording(std::int32_t code) {
    for (const PageRow& row : GuidePageTable())
        if (Code(row.type) == code) return &row;
    return nullptr;
}

bool SameStep(const RecordedStep& a, const RecordedStep& b) {
    return a.m_type == b.m_type && a.m_object == b.m_object && a.m_mode == b.m_mode && a.m_line == b.m_line &&
           a.m_lineCount == b.m_lineCount;
}

}  // namespace

std::optional<GuideState> RebuildGuide(const std::vector<RecordedStep>& steps) {
    GuideState guide;
    for (const RecordedStep& step : steps) {
        const PageRow* row = RowRecording(step.m_type);
        if (!row) return std::nullopt;
        // The router hands the newest object over as -1 and the page's
        // number otherwise; the step keeps the number it resolved to, which
        // a page's own number always is.
        const std::int32_t object = row->object == StepObject::Newest ? -1 : step.m_object;
        guide.RecordStep(object, row->type, row->mode, row->lineCount);
        if (!SameStep(guide.LatestStep(), step)) return std::nullopt;
    }
    return guide;
}

std::vector<RecordedStep> StepsOf(const GuideState& guide) { return {guide.History().begin(), guide.History().end()}; }
