/*
 * Numbers variable elements by their slot in a table and turns such numbers back into variable,
 * element and byte. Forget empties slots without moving the others, so numbers already handed out
 * keep their meaning. The table holds plain pointers, so Forget must run before a variable is
 * destroyed or moved.
 */
#include "VariablePointers.h"

namespace {

// 0x3FFFFFFF / 0x100000 gives 1023 whole spans, which keeps every number within an int32.
constexpr std::size_t kMostEntries =
    static_cast<std::size_t>((INT32_MAX - VariablePointers::kFirst) / VariablePointers::kSpan);

}  // namespace

std::optional<std::int32_t> VariablePointers::PointerTo(Variable& variable, std::size_t element) {
    std::optional<std::size_t> free;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // The search goes on past a free slot, since the element may have its number further
        // along.
        if (m_entries[i].variable == &variable && m_entries[i].element == element)
            return kFirst + static_cast<std::int32_t>(i) * kSpan;
        if (!m_entries[i].variable && !free)
            free = i;
    }
    if (!free) {
        if (m_entries.size() >= kMostEntries)
            return std::nullopt;
        free = m_entries.size();
        m_entries.emplace_back();
    }
    m_entries[*free] = Entry{&variable, element};
    return kFirst + static_cast<std::int32_t>(*free) * kSpan;
}

std::optional<VariablePointers::Target> VariablePointers::Find(std::int32_t pointer) const {
    if (pointer < kFirst)
        return std::nullopt;
    // kFirst + 0x100008 is slot 1, byte 8.
    const auto index = static_cast<std::size_t>((pointer - kFirst) / kSpan);
    if (index >= m_entries.size() || !m_entries[index].variable)
        return std::nullopt;
    return Target{m_entries[index].variable, m_entries[index].element, static_cast<std::size_t>((pointer - kFirst) % kSpan)};
}

void VariablePointers::Forget(const Variable* variable) {
    for (Entry& entry : m_entries)
        if (entry.variable == variable)
            entry = Entry{};
}
