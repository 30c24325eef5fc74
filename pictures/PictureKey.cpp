#include "PictureKey.h"

#include <cstdint>
#include <cstdio>

namespace {

// FNV-1a, 64 bits: enough to tell the few hundred scripts a guide leads to
// apart, and cheap next to the render it saves.
class Fnv1a {
public:
    void Add(char c) {
        m_hash ^= static_cast<unsigned char>(c);
        m_hash *= 0x100000001b3ULL;
    }
    // Keeps "ab" + "c" apart from "a" + "bc".
    void AddSeparated(const std::string& bytes) {
        for (const char c : bytes)
            Add(c);
        Add('\n');
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string PictureKeyOf(const std::vector<std::string>& scriptLines, const PicturePlan& plan) {
    Fnv1a hash;
    for (const std::string& line : scriptLines)
        hash.AddSeparated(line);
    hash.AddSeparated(std::to_string(plan.width) + "x" + std::to_string(plan.height));
    hash.AddSeparated(plan.upKeyHeld ? "up" : "-");
    hash.AddSeparated(std::to_string(plan.shotMilliseconds));
    for (const std::int32_t frames : plan.shotFrames)
        hash.AddSeparated(std::to_string(frames));
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return digits;
}
