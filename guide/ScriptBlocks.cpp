/*
 * Checks the block tables at compile time and tells at run time, from the guide's flags, whether a
 * kind of block stands in the script.
 */
#include "ScriptBlocks.h"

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
    // Without its block's row, a step marking a whole block would get 0 from MarkedLines, since
    // BlockHeight finds nothing.
    for (const StepOnBlock& s : kStepsOnBlocks)
        if (!IsStepCode(Code(s.step)) || !PastesBlock(s.block))
            return false;
    return true;
}
static_assert(AllCodesIndexable(), "every step of the tables has a code below kStepTypeCount, and every step on a block finds its block");

}  // namespace

bool IsCounted(const GuideFlags& f, CountedWhile countedWhile, std::int32_t object) {
    switch (countedWhile) {
    case CountedWhile::ObjectExists: return f.ObjectExists(object);
    // Existence is tested first, so a flag still set for an object that is gone counts no block.
    case CountedWhile::ObjectAnimated: return f.ObjectExists(object) && f.ObjectAnimated(object);
    case CountedWhile::ObjectCollides: return f.ObjectExists(object) && f.ObjectCollides(object);
    case CountedWhile::ObjectWanders: return f.ObjectExists(object) && f.ObjectWanders(object);
    case CountedWhile::ObjectOperated: return f.ObjectExists(object) && f.ObjectOperated(object);
    case CountedWhile::Ground: return f.hasGround;
    case CountedWhile::Music: return f.soundState != GuideFlags::kNoSound;
    case CountedWhile::MovableRange: return f.hasMovableRange;
    // Both camera rows count here; CameraBlock picks the one that stands.
    case CountedWhile::Always: return true;
    }
    // Reached only by a value outside the enumerators.
    return false;
}
