/*
 * Notes each write in a global log, with the history size at that moment, then puts the marker
 * text in the file and reports success unless the log's fail flag is set.
 */
#include "FakeWriters.h"

FakeWriterLog g_fakeWriters;

namespace {

class FakeWriters final : public PageWriters {
public:
    bool HasPage(StepType step) const override { return step != StepType::template_; }

    bool Write(StepType step, std::FILE* file, std::int32_t n, const GuideState& state) const override {
        g_fakeWriters.calls.push_back({step, n, state.HistorySize()});
        if (g_fakeWriters.events)
            g_fakeWriters.events->push_back("write");
        std::fputs(kFakePageText, file);
        return !g_fakeWriters.fail;
    }
};

}  // namespace

const PageWriters& FakePageWriters() {
    static const FakeWriters writers;
    return writers;
}
