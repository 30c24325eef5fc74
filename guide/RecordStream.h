#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A byte stream that a record either stores itself into or loads itself
// from, in one direction per archive. Integers travel as 32-bit
// little-endian values whatever the machine's byte order.
class RecordStream {
public:
    static RecordStream ForStoring();
    static RecordStream ForLoading(std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return m_storing; }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

    void WriteInt32(std::int32_t value);
    // Returns false, leaving value untouched, when the stream is exhausted.
    bool ReadInt32(std::int32_t& value);

private:
    RecordStream(bool storing, std::vector<std::uint8_t> bytes);

    bool m_storing;
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_readPos = 0;
};
