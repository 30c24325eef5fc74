/*
 * Works out the editor line at which each recorded step's arrow belongs and keeps track of which
 * blocks stand in the script. Record first has Follow match the counted marks to the flags; a step
 * that owns a row is then pasted, while a step on an existing block marks that block and takes its
 * line. A counted block has no stored line: RowStart and LineOf add up the leads and heights above
 * it on demand. Only a block that drops out of the count has its line saved, so the order inside
 * Follow matters.
 */
#include "ScriptLayout.h"

#include "Snippets.h"

namespace {

const ScriptBlock& BlockAt(std::size_t row) { return kScriptBlocks[row]; }

bool IsEachObject(std::size_t row) { return BlockAt(row).multiplicity == Multiplicity::EachObject; }

// The row of the block a step pastes, or kNoRow.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
// The subtraction gives a row index only because FindBlock points into kScriptBlocks itself; a
// pointer to a copy would break it.
std::size_t RowOf(StepType step) {
    const ScriptBlock* block = FindBlock(step);
    return block ? static_cast<std::size_t>(block - kScriptBlocks) : kNoRow;
}

std::int32_t LeadOf(Section section) {
    for (const SectionLead& lead : kSectionLeads)
        if (lead.section == section)
            return lead.templateLines;
    return 0;
}

}  // namespace

// Tells whether the block was pasted, not whether it is counted. Single rows ignore the object,
// and camera rows give false because Paste returns before setting present for them.
bool ScriptLayout::Contains(std::size_t row, std::int32_t object) const {
    return IsEachObject(row) ? m_rows[row].order.Contains(object) : m_rows[row].present;
}

bool ScriptLayout::IsCounted(std::size_t row, std::int32_t object) const { return BlockOf(row, object).counted; }

// The object index is not checked here, so callers test Contains first, or come from Paste, which
// has already grown the vector.
ScriptLayout::Block& ScriptLayout::BlockOf(std::size_t row, std::int32_t object) {
    return IsEachObject(row) ? m_rows[row].blocks[static_cast<std::size_t>(object)] : m_rows[row].one;
}

const ScriptLayout::Block& ScriptLayout::BlockOf(std::size_t row, std::int32_t object) const {
    return IsEachObject(row) ? m_rows[row].blocks[static_cast<std::size_t>(object)] : m_rows[row].one;
}

// For rows of each object the mark is kept twice: in the Block, where IsCounted reads it, and in
// the order, from which CountedTotal and CountedBefore work. Both must change together or the
// lines drift from the marks.
void ScriptLayout::SetCounted(std::size_t row, std::int32_t object, bool counted) {
    BlockOf(row, object).counted = counted;
    if (IsEachObject(row))
        m_rows[row].order.SetCounted(object, counted);
}

// A block 3 lines high with two counted objects makes a row of 6 lines. Of the camera rows only
// the one for the current kind has a height, so switching kinds moves everything below by the
// difference.
std::int32_t ScriptLayout::RowHeight(std::size_t row) const {
    const ScriptBlock& block = BlockAt(row);
    switch (block.multiplicity) {
    case Multiplicity::EachObject: return block.Height() * m_rows[row].order.CountedTotal();
    case Multiplicity::One: return m_rows[row].present && m_rows[row].one.counted ? block.Height() : 0;
    case Multiplicity::CameraKind: return &CameraBlock(m_cameraKind) == &block ? block.Height() : 0;
    }
    return 0;
}

// A section's lead is added once, at its first row, and the asked row adds its own section's lead
// but not its height. With leads of 10 and 4, two rows of 3 and 6 lines in the first section and
// the asked row opening the second, the result is 10 + 3 + 6 + 4 = 23. Rows of one section must
// stay adjacent in the table, or its lead counts twice.
std::int32_t ScriptLayout::RowStart(std::size_t row) const {
    std::int32_t line = 0;
    for (std::size_t before = 0; before <= row; ++before) {
        if (before == 0 || BlockAt(before).section != BlockAt(before - 1).section)
            line += LeadOf(BlockAt(before).section);
        if (before < row)
            line += RowHeight(before);
    }
    return line;
}

std::int32_t ScriptLayout::LineOf(std::size_t row, std::int32_t object) const {
    const std::int32_t start = RowStart(row);
    return IsEachObject(row) ? start + BlockAt(row).Height() * m_rows[row].order.CountedBefore(object) : start;
}

std::int32_t ScriptLayout::CameraEnd() const {
    const std::size_t row = RowOf(CameraBlock(m_cameraKind).Step());
    return RowStart(row) + RowHeight(row);
}

void ScriptLayout::Follow(const GuideFlags& flags, std::int32_t object) {
    struct Change {
        std::size_t row;
        bool counted;
    };
    // A row adds at most one change for the given object, so kRows entries are enough.
    std::array<Change, kRows> changes{};
    std::size_t changeCount = 0;
    for (std::size_t row = 0; row < kRows; ++row) {
        if (BlockAt(row).multiplicity == Multiplicity::CameraKind || !Contains(row, object))
            continue;
        // The leading :: is needed, since the member IsCounted would otherwise hide the free
        // function that evaluates the flags.
        const bool counted = ::IsCounted(flags, BlockAt(row).countedWhile, object);
        if (counted != IsCounted(row, object))
            changes[changeCount++] = {row, counted};
    }
    // Every line is taken before any block moves.
    for (std::size_t i = 0; i < changeCount; ++i)
        if (!changes[i].counted)
            BlockOf(changes[i].row, object).lastLine = LineOf(changes[i].row, object);
    for (std::size_t i = 0; i < changeCount; ++i)
        SetCounted(changes[i].row, object, changes[i].counted);
    // Set last, so that the lines saved above are still measured with the height of the previous
    // camera block.
    m_cameraKind = flags.cameraKind;
}

std::int32_t ScriptLayout::Paste(const GuideFlags& flags, std::size_t row, std::int32_t object) {
    const ScriptBlock& block = BlockAt(row);
    if (block.multiplicity == Multiplicity::CameraKind) {
        m_cameraObject = object;
        return RowStart(row);
    }
    // A step for a number that names no object pastes no block.
    if (block.multiplicity == Multiplicity::EachObject) {
        if (!flags.IsValidObject(object))
            return 0;
        Row& r = m_rows[row];
        r.order.Append(object);
        if (r.blocks.size() <= static_cast<std::size_t>(object))
            r.blocks.resize(static_cast<std::size_t>(object) + 1);
        // A new paste starts with a clean record; otherwise a deleted or rewrittenBy mark from an
        // earlier paste would cling to it.
        r.blocks[static_cast<std::size_t>(object)] = Block{};
    } else {
        m_rows[row].present = true;
        m_rows[row].one = Block{};
    }
    const bool counted = ::IsCounted(flags, block.countedWhile, object);
    // Has to follow the append and the reset, and precede LineOf, which reads the marks in the
    // order.
    SetCounted(row, object, counted);
    return counted ? LineOf(row, object) : 0;
}

std::int32_t ScriptLayout::LineOnBlock(const GuideFlags& flags, const StepOnBlock& step, std::int32_t object) const {
    const ScriptBlock& block = *FindBlock(step.block);
    // Camera offsets count from the line after the block, not from its first line: for a block of
    // 5 lines at 30, an offset of -2 gives 33.
    if (block.multiplicity == Multiplicity::CameraKind)
        return CameraEnd() + step.offset;
    if (step.onlyWithGround && !flags.hasGround)
        return 0;
    const std::size_t row = RowOf(step.block);
    if (!Contains(row, object))
        return 0;
    // If the step itself took the block out of the count, Follow has just saved its line: saved at
    // 40, an offset of 1 gives 41.
    const std::int32_t line = IsCounted(row, object) ? LineOf(row, object) : BlockOf(row, object).lastLine;
    return line + step.offset;
}

// What the expected script needs to know of a step on a block. The flags
// that count a block and the user's deleting it part ways: a display block
// goes a page before its object's flag, an animation block a page after
// its flag, and the ground's display comes back with the ground's flag
// until it is pasted again. A block stands from its paste to its deletion.
// A step with a fragment of its own puts that over the lines it marks.
void ScriptLayout::Work(const StepOnBlock& step, std::int32_t object) {
    const std::size_t row = RowOf(step.block);
    if (BlockAt(row).multiplicity == Multiplicity::CameraKind || !Contains(row, object))
        return;
    // The block keeps the address of the step, so the step must outlive the layout and cannot be a
    // temporary.
    Block& block = BlockOf(row, object);
    if (step.work == BlockWork::Delete)
        block.deleted = true;
    else if (FindSnippet(step.step))
        block.rewrittenBy = &step;
}

std::int32_t ScriptLayout::Record(const GuideFlags& flags, StepType type, std::int32_t object) {
    Follow(flags, object);
    if (type == StepType::template_)
        m_hasTemplate = true;
    if (const std::size_t row = RowOf(type); row != kNoRow)
        return Paste(flags, row, object);
    if (const StepOnBlock* step = FindStepOnBlock(type)) {
        Work(*step, object);
        return LineOnBlock(flags, *step, object);
    }
    return 0;
}

// Goes by the deleted mark and not by counted, so a block can be listed here while it adds no
// height to the layout. Blocks of one row come in the order the row keeps.
std::vector<ScriptLayout::Standing> ScriptLayout::StandingBlocks() const {
    std::vector<Standing> standing;
    for (std::size_t row = 0; row < kRows; ++row) {
        const ScriptBlock& block = BlockAt(row);
        switch (block.multiplicity) {
        case Multiplicity::EachObject:
            for (const std::int32_t object : m_rows[row].order.InOrder())
                if (!BlockOf(row, object).deleted)
                    standing.push_back({&block, object, BlockOf(row, object).rewrittenBy});
            break;
        case Multiplicity::One:
            if (m_rows[row].present && !m_rows[row].one.deleted)
                standing.push_back({&block, 0, m_rows[row].one.rewrittenBy});
            break;
        case Multiplicity::CameraKind:
            if (&CameraBlock(m_cameraKind) == &block)
                standing.push_back({&block, m_cameraObject, nullptr});
            break;
        }
    }
    return standing;
}
