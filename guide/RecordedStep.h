#pragma once
#include <cstdint>

class RecordStream;

// One recorded step, never changed once recorded: m_line is where its arrow
// stood then.
struct RecordedStep {
    std::int32_t m_type = 0;       // StepType
    std::int32_t m_object = 0;     // object addressed when recorded
    std::int32_t m_mode = 0;       // EditMode
    std::int32_t m_line = 0;       // 0-based editor line where the arrow begins
    std::int32_t m_lineCount = 0;  // lines the arrow covers when replacing or deleting

    // Stores or loads the five fields in order, 20 bytes in all.
    void StoreOrLoad(RecordStream& ar);
};
