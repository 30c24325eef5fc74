#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "BlockOrder.h"
#include "GuideFlags.h"
#include "ScriptBlocks.h"
#include "StepType.h"

// Where the blocks of the script stand, kept up to date step by step. Only
// the latest step of each kind (of each object) puts a block in the script,
// and a block is where the counted blocks before it end; so the layout
// keeps, for every row of blocks, which latest steps are counted and in
// which order they were pasted, and works out one block's line when it is
// asked for. A click costs the same however long the history is.
//
// A block the user is about to delete is no longer counted, and its line
// is the one it had when it last was: a step that works on it takes that
// line.
class ScriptLayout {
public:
    // The line of a step just recorded, after its effect on the flags.
    std::int32_t Record(const GuideFlags& flags, StepType type, std::int32_t object);

    // A block that stands in the script now: pasted, and not deleted since.
    struct Standing {
        const ScriptBlock* block;
        std::int32_t object;             // the object its fragment is filled for
        const StepOnBlock* rewrittenBy;  // the step that last put its own fragment over some of its lines, or null
    };
    // The blocks that stand in the script, from its top.
    std::vector<Standing> StandingBlocks() const;
    // Whether the template, which all blocks are pasted into, was given.
    bool HasTemplate() const { return m_hasTemplate; }

private:
    static constexpr std::size_t kRows = std::size(kScriptBlocks);

    struct Block {
        bool counted = false;
        std::int32_t lastLine = 0;  // where it stood when last counted; 0 if it never was
        const StepOnBlock* rewrittenBy = nullptr;
        bool deleted = false;  // a step asked the user to delete it since it was pasted
    };
    struct Row {
        BlockOrder order;           // the rows of each object
        std::vector<Block> blocks;  // by object, for the rows of each object
        bool present = false;       // the rows of one block: a step pasted it
        Block one;
    };

    // Brings every block whose flags the step may have changed up to date;
    // the blocks that go out keep the line they have now.
    void Follow(const GuideFlags& flags, std::int32_t object);
    std::int32_t Paste(const GuideFlags& flags, std::size_t row, std::int32_t object);
    std::int32_t LineOnBlock(const GuideFlags& flags, const StepOnBlock& step, std::int32_t object) const;
    void Work(const StepOnBlock& step, std::int32_t object);

    bool Contains(std::size_t row, std::int32_t object) const;
    bool IsCounted(std::size_t row, std::int32_t object) const;
    void SetCounted(std::size_t row, std::int32_t object, bool counted);
    Block& BlockOf(std::size_t row, std::int32_t object);
    const Block& BlockOf(std::size_t row, std::int32_t object) const;

    // The first line of the row's blocks, and of the object's block in it.
    std::int32_t RowStart(std::size_t row) const;
    std::int32_t LineOf(std::size_t row, std::int32_t object) const;
    std::int32_t RowHeight(std::size_t row) const;
    std::int32_t CameraEnd() const;

    std::array<Row, kRows> m_rows;
    std::int32_t m_cameraKind = Code(StepType::change_normal_camera);  // the template's
    std::int32_t m_cameraObject = 0;  // the object of the latest camera change
    bool m_hasTemplate = false;
};
