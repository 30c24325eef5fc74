#pragma once
#include <cstdint>
#include <vector>

// The blocks of one per-object row in the order they were pasted, each
// counted or not, answering how many counted blocks stand before a given
// one without walking the row. A block joins at the end and leaves its
// place when pasted again; its place is a slot in a sum tree, and the slots
// are renumbered once they run out, so the row never holds more than a few
// times as many slots as it has blocks.
class BlockOrder {
public:
    // The object's block becomes the last one, not counted.
    void Append(std::int32_t object);
    bool Contains(std::int32_t object) const { return SlotOf(object) >= 0; }

    // The object must be contained.
    bool IsCounted(std::int32_t object) const { return m_counted[Index(object)]; }
    void SetCounted(std::int32_t object, bool counted);
    std::int32_t CountedBefore(std::int32_t object) const;

    std::int32_t CountedTotal() const { return m_countedTotal; }
    // The objects whose blocks the row holds, counted or not, in its order.
    std::vector<std::int32_t> InOrder() const;

private:
    static std::size_t Index(std::int32_t object) { return static_cast<std::size_t>(object); }
    std::int32_t SlotOf(std::int32_t object) const;
    void AddToSlot(std::int32_t slot, std::int32_t delta);
    void Renumber();

    std::vector<std::int32_t> m_slotOf;   // by object; -1: the object has no block here
    std::vector<bool> m_counted;          // by object
    std::vector<std::int32_t> m_objectAt; // by slot, up to the next free one; -1: left
    std::vector<std::int32_t> m_tree;     // counted blocks per slot as a Fenwick tree; its size is the slots there are
    std::int32_t m_countedTotal = 0;
};
