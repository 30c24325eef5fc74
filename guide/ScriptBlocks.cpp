/*
 * Checks the block tables while compiling and answers, from the guide state's flags, whether a
 * block counts as part of the script. A table entry that names no pasted block stops the build, so
 * code that looks up the block of such an entry may use the result without testing for null.
 */
#include "ScriptBlocks.h"

#include "GuideState.h"

namespace {

constexpr bool PastesBlock(StepType step) {
    for (const ScriptBlock& block : kScriptBlocks)
        if (block.Step() == step)
            return true;
    return false;
}

constexpr bool AllCodesIndexable() {
    for (const ScriptBlock& block : kScriptBlocks)
        if (!IsStepCode(Code(block.Step())))
            return false;
    for (const StepOnBlock& s : kStepsOnBlocks)
        if (!IsStepCode(Code(s.step)) || !PastesBlock(s.block))
            return false;
    return true;
}
static_assert(AllCodesIndexable(), "every step of the tables has a code below kStepTypeCount, and every step on a block finds its block");

}  // namespace

// An object's other flags are read only once ObjectExists holds, so a flag still set on an object
// that is gone counts nothing.
bool IsCounted(const GuideState& s, CountedWhile countedWhile, std::int32_t object) {
    switch (countedWhile) {
    case CountedWhile::ObjectExists: return s.ObjectExists(object);
    case CountedWhile::ObjectAnimated: return s.ObjectExists(object) && s.ObjectAnimated(object);
    case CountedWhile::ObjectCollides: return s.ObjectExists(object) && s.ObjectCollides(object);
    case CountedWhile::ObjectWanders: return s.ObjectExists(object) && s.ObjectWanders(object);
    case CountedWhile::ObjectOperated: return s.ObjectExists(object) && s.ObjectOperated(object);
    case CountedWhile::Ground: return s.HasGround();
    case CountedWhile::Music: return s.SoundState() != GuideState::kNoSound;
    case CountedWhile::MovableRange: return s.HasMovableRange();
    case CountedWhile::Always: return true;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return false;
}
