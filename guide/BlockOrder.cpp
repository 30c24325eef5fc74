/*
 * Keeps pasted blocks in slots, with a Fenwick tree summing the counted ones. Append gives an
 * object the next free slot, SetCounted passes each change on to the tree, and CountedBefore sums
 * the slots in front. When the slots run out, Append calls Renumber, which rebuilds the slots and
 * the tree together.
 */
#include "BlockOrder.h"

#include <algorithm>

namespace {
constexpr std::size_t kLeastSlots = 16;
}

std::int32_t BlockOrder::SlotOf(std::int32_t object) const {
    return object >= 0 && Index(object) < m_slotOf.size() ? m_slotOf[Index(object)] : -1;
}

void BlockOrder::Append(std::int32_t object) {
    if (Index(object) >= m_slotOf.size()) {
        m_slotOf.resize(Index(object) + 1, -1);
        m_counted.resize(Index(object) + 1, false);
    }
    // The old block is uncounted while m_slotOf still names its slot; otherwise its count would
    // stay in the tree at a place nobody holds.
    if (const std::int32_t old = m_slotOf[Index(object)]; old >= 0) {
        SetCounted(object, false);
        m_objectAt[static_cast<std::size_t>(old)] = -1;
    }
    // Also true for a new row, where both sizes are 0, so the first Append creates the tree.
    if (m_objectAt.size() == m_tree.size())
        Renumber();
    m_slotOf[Index(object)] = static_cast<std::int32_t>(m_objectAt.size());
    m_objectAt.push_back(object);
}

void BlockOrder::SetCounted(std::int32_t object, bool counted) {
    if (m_counted[Index(object)] == counted)
        return;
    m_counted[Index(object)] = counted;
    m_countedTotal += counted ? 1 : -1;
    AddToSlot(m_slotOf[Index(object)], counted ? 1 : -1);
}

// Sums the slots before the object's own by clearing the lowest set bit each time. For slot 6 it
// adds m_tree[5], covering slots 4 and 5, then m_tree[3], covering 0 to 3.
std::int32_t BlockOrder::CountedBefore(std::int32_t object) const {
    std::int32_t sum = 0;
    for (std::size_t end = static_cast<std::size_t>(m_slotOf[Index(object)]); end > 0; end &= end - 1)
        sum += m_tree[end - 1];
    return sum;
}

std::vector<std::int32_t> BlockOrder::InOrder() const {
    std::vector<std::int32_t> objects;
    for (const std::int32_t object : m_objectAt)
        if (object >= 0)
            objects.push_back(object);
    return objects;
}

void BlockOrder::AddToSlot(std::int32_t slot, std::int32_t delta) {
    // Visits each tree entry that covers the slot: with 16 slots, slot 4 changes entries 4, 5, 7
    // and 15.
    for (std::size_t i = static_cast<std::size_t>(slot); i < m_tree.size(); i |= i + 1)
        m_tree[i] += delta;
}

// Closes the gaps the blocks pasted again left behind and makes room for as
// many new blocks as there are blocks; the order stays as it was.
void BlockOrder::Renumber() {
    std::vector<std::int32_t> objects;
    for (const std::int32_t object : m_objectAt)
        if (object >= 0)
            objects.push_back(object);
    m_objectAt = objects;
    m_tree.assign(std::max(kLeastSlots, 2 * objects.size()), 0);
    for (std::size_t slot = 0; slot < m_tree.size(); ++slot) {
        if (slot < objects.size()) {
            const auto object = static_cast<std::size_t>(objects[slot]);
            m_slotOf[object] = static_cast<std::int32_t>(slot);
            m_tree[slot] += m_counted[object] ? 1 : 0;
        }
        // Builds the tree in one pass: each slot hands its sum on to the next
        // slot that covers it.
        if (const std::size_t parent = slot | (slot + 1); parent < m_tree.size())
            m_tree[parent] += m_tree[slot];
    }
}
