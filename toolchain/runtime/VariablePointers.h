#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class Variable;

// The pointers varptr hands out. A script gets a number that stands for a
// variable's memory from one of its elements, never an address of the
// process, and dupptr takes back only such a number (or one some bytes
// past it): no script reaches memory that is not one of its variables.
class VariablePointers {
public:
    // Numbers start here, a span of bytes for each variable's element.
    static constexpr std::int32_t kFirst = 0x40000000;
    static constexpr std::int32_t kSpan = 1 << 20;

    struct Target {
        Variable* variable = nullptr;
        std::size_t element = 0;
        std::size_t byte = 0;  // how far past the element's memory begins
    };

    // The number for the element's memory, the same each time it is asked
    // for; nothing once every number stands for a variable still there.
    std::optional<std::int32_t> PointerTo(Variable& variable, std::size_t element);
    // What a number stands for; nothing for a number never handed out, one
    // past its span, or one whose variable has gone.
    std::optional<Target> Find(std::int32_t pointer) const;
    // A variable about to go: its numbers stand for nothing from now on,
    // and may be handed out again.
    void Forget(const Variable* variable);

private:
    struct Entry {
        Variable* variable = nullptr;
        std::size_t element = 0;
    };
    std::vector<Entry> m_entries;
};
