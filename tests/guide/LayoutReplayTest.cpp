#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GuideState.h"
#include "GuideStepTable.h"
#include "ScriptBlocks.h"
#include "SimulatedUser.h"
#include "Snippets.h"
#include "StepEffects.h"

namespace {

using S = StepType;

// The guide as it was first built: every step lays the whole history out
// again from the block tables and resolves every step that works on a
// block. Slow, and plain to check by reading; the guide state must give
// the same latest step, flags and fragment after every step. One rule is
// the guide's of today, not the first build's: a step whose number named no
// object when it was recorded never puts a block in the script, even once
// the number comes to name one (the first build counted it from then on).
class ReplayedGuide {
public:
    void Record(std::int32_t object, S type, std::int32_t mode, std::int32_t lineCount) {
        if (type == S::add_character)
            StepEffects::AppendObject(m_flags);
        if (object < 0)
            object = m_flags.ObjectCount() - 1;
        m_currentObject = object;
        StepEffects::Apply(m_flags, type, object);
        if (type == S::change_normal_camera || type == S::change_move_camera)
            lineCount = CameraBlock(m_flags.prevCameraKind).Height();
        m_history.push_back(RecordedStep{Code(type), object, mode, 0, lineCount});
        m_namedObject.push_back(m_flags.IsValidObject(object));
        LayOut();
    }

    const GuideFlags& Flags() const { return m_flags; }
    std::int32_t CurrentObject() const { return m_currentObject; }
    const std::vector<RecordedStep>& History() const { return m_history; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The latest step of each code, overall and of each object, up to some
    // point of the history.
    struct Latest {
        explicit Latest(std::size_t objects) : objects(objects), perObject(kStepTypeCount * objects, kNone) {
            overall.fill(kNone);
        }
        void Note(const RecordedStep& step, bool namedObject, std::size_t index) {
            if (!IsStepCode(step.m_type))
                return;
            const auto type = static_cast<std::size_t>(step.m_type);
            overall[type] = index;
            if (namedObject && static_cast<std::size_t>(step.m_object) < objects)
                perObject[type * objects + static_cast<std::size_t>(step.m_object)] = index;
        }
        std::size_t Find(S type, bool eachObject, std::int32_t object) const {
            if (!eachObject)
                return overall[static_cast<std::size_t>(type)];
            if (object < 0 || static_cast<std::size_t>(object) >= objects)
                return kNone;
            return perObject[static_cast<std::size_t>(type) * objects + static_cast<std::size_t>(object)];
        }
        std::size_t objects;
        std::array<std::size_t, kStepTypeCount> overall;
        std::vector<std::size_t> perObject;
    };

    void LayOut() {
        const auto objects = static_cast<std::size_t>(m_flags.ObjectCount());
        Latest latest(objects);
        for (std::size_t i = 0; i < m_history.size(); ++i)
            latest.Note(m_history[i], m_namedObject[i], i);

        const ScriptBlock& camera = CameraBlock(m_flags.cameraKind);
        std::int32_t n = 0;
        std::int32_t cameraEnd = 0;
        const ScriptBlock* previous = nullptr;
        for (const ScriptBlock& block : kScriptBlocks) {
            if (!previous || previous->section != block.section)
                for (const SectionLead& lead : kSectionLeads)
                    if (lead.section == block.section)
                        n += lead.templateLines;
            previous = &block;
            switch (block.multiplicity) {
            case Multiplicity::CameraKind: {
                const RecordedStep& last = m_history.back();
                if (&block == &camera) {
                    if (last.m_type == Code(S::change_normal_camera) || last.m_type == Code(S::change_move_camera))
                        m_history.back().m_line = n;
                    n += block.Height();
                    cameraEnd = n;
                }
                break;
            }
            case Multiplicity::One: {
                const std::size_t i = latest.Find(block.Step(), false, 0);
                if (i != kNone && IsCounted(m_flags, block.countedWhile, 0)) {
                    m_history[i].m_line = n;
                    n += block.Height();
                }
                break;
            }
            case Multiplicity::EachObject: {
                std::vector<std::size_t> steps;  // the latest of each object, in history order
                for (std::int32_t object = 0; object < m_flags.ObjectCount(); ++object)
                    if (const std::size_t i = latest.Find(block.Step(), true, object); i != kNone)
                        steps.push_back(i);
                std::sort(steps.begin(), steps.end());
                for (const std::size_t i : steps)
                    if (IsCounted(m_flags, block.countedWhile, m_history[i].m_object)) {
                        m_history[i].m_line = n;
                        n += block.Height();
                    }
                break;
            }
            }
        }

        Latest before(objects);
        for (std::size_t i = 0; i < m_history.size(); ++i) {
            RecordedStep& step = m_history[i];
            const StepOnBlock* on = IsStepCode(step.m_type) ? FindStepOnBlock(static_cast<S>(step.m_type)) : nullptr;
            if (on) {
                const ScriptBlock& block = *FindBlock(on->block);
                if (block.multiplicity == Multiplicity::CameraKind) {
                    step.m_line = cameraEnd + on->offset;
                } else if (!on->onlyWithGround || m_flags.hasGround) {
                    const std::size_t j = before.Find(on->block, block.multiplicity == Multiplicity::EachObject, step.m_object);
                    if (j != kNone)
                        step.m_line = m_history[j].m_line + on->offset;
                }
            }
            before.Note(step, m_namedObject[i], i);
        }
    }

    GuideFlags m_flags;
    std::int32_t m_currentObject = 0;
    std::vector<RecordedStep> m_history;
    std::vector<bool> m_namedObject;  // the step's number named an object when it was recorded
};

// What differs between the two after a step; empty when nothing does.
std::string Differences(const GuideState& guide, const ReplayedGuide& replayed) {
    std::ostringstream out;
    const RecordedStep& a = guide.LatestStep();
    const RecordedStep& b = replayed.History().back();
    if (a.m_type != b.m_type || a.m_object != b.m_object || a.m_mode != b.m_mode || a.m_line != b.m_line ||
        a.m_lineCount != b.m_lineCount)
        out << "latest step {" << a.m_type << ", " << a.m_object << ", " << a.m_mode << ", " << a.m_line << ", "
            << a.m_lineCount << "}, replayed {" << b.m_type << ", " << b.m_object << ", " << b.m_mode << ", " << b.m_line
            << ", " << b.m_lineCount << "}; ";
    const GuideFlags& f = replayed.Flags();
    const GuideFlags& g = guide.Flags();
    if (guide.HistorySize() != replayed.History().size())
        out << "history size; ";
    if (guide.CurrentObject() != replayed.CurrentObject() || g.ObjectCount() != f.ObjectCount())
        out << "objects; ";
    for (std::int32_t n = 0; n < g.ObjectCount(); ++n)
        if (g.ObjectExists(n) != f.ObjectExists(n) || g.ObjectAnimated(n) != f.ObjectAnimated(n) ||
            g.ObjectOperated(n) != f.ObjectOperated(n) || g.ObjectCollides(n) != f.ObjectCollides(n) ||
            g.ObjectWanders(n) != f.ObjectWanders(n))
            out << "features of object " << n << "; ";
    if (g.cameraKind != f.cameraKind || g.prevCameraKind != f.prevCameraKind || g.soundState != f.soundState ||
        g.hasGround != f.hasGround || g.groundCollision != f.groundCollision || g.hasMovableRange != f.hasMovableRange)
        out << "scene flags; ";
    if (guide.LatestStepHasNoArrow() != IsMenuStep(static_cast<S>(b.m_type)))
        out << "arrow shown; ";
    if (guide.BuildSnippet(false) != FilledSnippet(static_cast<S>(b.m_type), replayed.CurrentObject(), false))
        out << "fragment; ";
    return out.str();
}

// The arguments the router would record for a page, and for code 23, which
// no page records, those of a menu.
StepArguments PageArguments(S type) {
    return type == static_cast<S>(23) ? StepArguments{false, 0, 0} : ArgumentsOf(type);
}

// A walk of the given length from a fresh guide: mostly the ways the menus
// offer, removals and additions again included; with wildness > 0 also
// single steps of any code for any number, such as a typed page name gives.
struct Walker {
    std::mt19937 random;
    double wildness;
    GuideState guide;
    ReplayedGuide replayed;
    std::vector<PageVisit> way{{S::index}, {S::template_}, {S::index}};

    // Empty when both agree after every step.
    std::string Walk(std::size_t length) {
        for (std::size_t step = 0; step < length; ++step) {
            if (way.empty()) {
                if (std::bernoulli_distribution(wildness)(random)) {
                    way.push_back(WildVisit());
                } else {
                    const auto choices = MenuChoices(guide);
                    way = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
                }
            }
            const PageVisit visit = way.front();
            way.erase(way.begin());
            const StepArguments a = PageArguments(visit.type);
            const std::int32_t object = a.newest ? -1 : visit.object;
            guide.RecordStep(object, visit.type, a.mode, a.lineCount);
            replayed.Record(object, visit.type, a.mode, a.lineCount);
            if (const std::string differences = Differences(guide, replayed); !differences.empty())
                return "step " + std::to_string(step) + ", code " + std::to_string(Code(visit.type)) + " for " +
                       std::to_string(object) + ": " + differences;
        }
        return {};
    }

    PageVisit WildVisit() {
        const auto type = static_cast<S>(std::uniform_int_distribution<std::int32_t>(0, Code(kLastStepType))(random));
        const std::int32_t objects = guide.Flags().ObjectCount();
        const std::int32_t numbers[] = {
            std::uniform_int_distribution<std::int32_t>(-2, objects + 2)(random),
            std::uniform_int_distribution<std::int32_t>(0, std::max(objects - 1, 0))(random),
            1000000,
        };
        return {type, numbers[std::uniform_int_distribution<std::size_t>(0, std::size(numbers) - 1)(random)]};
    }
};

struct WalkSet {
    const char* name;
    unsigned firstSeed;
    unsigned walks;
    std::size_t shortest, longest;  // lengths spread evenly on a log scale between these
    double wildness;
};

void PrintTo(const WalkSet& set, std::ostream* out) { *out << set.name; }

class LayoutReplay : public testing::TestWithParam<WalkSet> {};

TEST_P(LayoutReplay, EveryStepAgreesWithTheWholeReplay) {
    const WalkSet& set = GetParam();
    for (unsigned seed = set.firstSeed; seed < set.firstSeed + set.walks; ++seed) {
        Walker walker{std::mt19937(seed), set.wildness, {}, {}, {}};
        std::uniform_real_distribution<double> logLength(std::log(static_cast<double>(set.shortest)),
                                                         std::log(static_cast<double>(set.longest)));
        const auto length = static_cast<std::size_t>(std::exp(logLength(walker.random)));
        ASSERT_EQ(walker.Walk(length), "") << set.name << ", seed " << seed << ", walk of " << length;
    }
}

// The replay costs the square of a walk's length, so the many walks are
// short and a few run long enough to build and take apart many objects.
INSTANTIATE_TEST_SUITE_P(Walks, LayoutReplay,
                         testing::Values(WalkSet{"short, menus", 1, 1000, 10, 300, 0.0},
                                         WalkSet{"short, menus and typed pages", 1001, 1000, 10, 300, 0.15},
                                         WalkSet{"long, menus", 2001, 20, 1000, 3000, 0.0},
                                         WalkSet{"long, menus and typed pages", 2021, 20, 1000, 3000, 0.15},
                                         WalkSet{"mostly typed pages", 2041, 200, 10, 1000, 0.7}),
                         [](const testing::TestParamInfo<WalkSet>& info) { return "set" + std::to_string(info.index); });

// A page number that names no object yet pastes no block, not even once
// the number comes to name one: the pose pasted for object 1 before it
// existed does not move the collision block of the object 1 made later.
TEST(LayoutReplay, ABlockForANumberNamingNoObjectIsNeverCounted) {
    GuideState s;
    for (S start : {S::index, S::template_, S::index, S::add_character, S::disp_character})
        s.RecordStep(-1, start, ArgumentsOf(start).mode, ArgumentsOf(start).lineCount);
    s.RecordStep(1, S::pose_character, EditInsert, 2);
    EXPECT_EQ(s.LatestStep().m_line, 0);
    s.RecordStep(-1, S::add_character, EditInsert, 8);
    s.RecordStep(-1, S::disp_character, EditInsert, 4);
    s.RecordStep(1, S::animation_character, EditInsert, 6);
    s.RecordStep(1, S::conflict_character, EditInsert, 1);
    EXPECT_EQ(s.LatestStep().m_line, 23 + 8 + 8 + 6 + 6 + 4);
    s.RecordStep(1, S::delete_pose, EditDelete, 2);
    EXPECT_EQ(s.LatestStep().m_line, 0) << "no pose block of object 1 to delete";
}

}  // namespace
