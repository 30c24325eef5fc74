#include "RecordStream.h"

#include <utility>

RecordStream::RecordStream(bool storing, std::vector<std::uint8_t> bytes)
    : m_storing(storing), m_bytes(std::move(bytes)) {}

RecordStream RecordStream::ForStoring() { return RecordStream(true, {}); }

RecordStream RecordStream::ForLoading(std::vector<std::uint8_t> bytes) { return RecordStream(false, std::move(bytes)); }

void RecordStream::WriteInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

bool RecordStream::ReadInt32(std::int32_t& value) {
    if (m_bytes.size() - m_readPos < 4)
        return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(m_bytes[m_readPos + i]) << (8 * i);
    m_readPos += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
}
