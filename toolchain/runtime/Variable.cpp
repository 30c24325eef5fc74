/*
 * Keeps a script variable as one flat vector of values with up to four dimensions laid over it,
 * the first index running fastest. Find and FindForWrite turn indices into an offset, and the
 * other methods take that offset without checking it again. The byte methods show the same
 * elements as raw memory, a string being its text, a zero, and a tail kept in a vector of its own.
 * Storing or appending a text drops its tail; the byte writers split text and tail anew.
 */
#include "Variable.h"

#include <cstring>

namespace {

// Beyond this many elements an array is taken as a mistake, not a wish.
constexpr std::size_t kMaxElements = 1u << 22;
// The same for the bytes of one string's buffer.
constexpr std::size_t kMaxStringSize = 64u << 20;

std::size_t ElementBytes(ValueType type) { return type == ValueType::Double ? 8 : 4; }

}  // namespace

bool Variable::Dimension(ValueType type, const std::vector<std::int32_t>& sizes, std::size_t stringSize) {
    // Both limits are tested before any member changes, so a refused call leaves the variable as
    // it was.
    if (stringSize > kMaxStringSize)
        return false;
    std::array<std::int32_t, 4> dims{1, 0, 0, 0};
    std::size_t count = 1;
    for (std::size_t i = 0; i < sizes.size() && i < dims.size(); ++i) {
        // A size below 1 counts as 1, because 0 in m_sizes marks a dimension the array lacks.
        // Sizes {3, 0} give {3, 1, 0, 0} and three elements; sizes after the fourth are ignored.
        dims[i] = sizes[i] < 1 ? 1 : sizes[i];
        count *= static_cast<std::size_t>(dims[i]);
        // Tested after every factor, so count is at most 4194304 before the next multiplication
        // and the product cannot overflow a 64-bit size_t.
        if (count > kMaxElements)
            return false;
    }
    m_type = type;
    m_modules = false;
    m_sizes = dims;
    m_elements.assign(count, Value::Zero(type));
    m_stringSize = stringSize < 1 ? 1 : stringSize;
    m_tails.clear();
    return true;
}

void Variable::Reset() {
    // Only a single element of the size a number or a short text needs is
    // worth keeping; an array or a long text would hold on to its memory.
    constexpr std::size_t kKeptText = 64;
    m_stringSize = kDefaultStringSize;
    // A fresh vector gives the memory back; clear would keep it.
    if (m_tails.capacity() != 0)
        m_tails = std::vector<std::string>();
    m_type = ValueType::Int;
    m_modules = false;
    m_sizes = {1, 0, 0, 0};
    // Capacity is tested, not size: a variable that Store turned from a large array into one
    // element still owns the array's memory.
    if (m_elements.capacity() == 1 && m_elements[0].s.capacity() <= kKeptText) {
        Value& only = m_elements[0];
        only.type = ValueType::Int;
        only.i = 0;
        only.d = 0;
        only.s.clear();
    } else
        m_elements = std::vector<Value>(1);
}

std::size_t Variable::Find(const std::int32_t* indices, std::size_t count) const {
    if (count > m_sizes.size())
        return kOutside;
    // The common case, one dimension with one index or none, needs no stride; no index means
    // element 0.
    if (count <= 1 && m_sizes[1] == 0) {
        const std::int32_t index = count == 0 ? 0 : indices[0];
        if (index < 0 || index >= m_sizes[0])
            return kOutside;
        return static_cast<std::size_t>(index);
    }
    std::size_t offset = 0;
    std::size_t stride = 1;
    // Missing indices count as 0 and missing dimensions as size 1, so an index for such a
    // dimension passes only when it is 0. In a 3 by 4 array, indices 2 and 1 give 2 + 1 * 3 = 5.
    for (std::size_t i = 0; i < m_sizes.size(); ++i) {
        const std::int32_t index = i < count ? indices[i] : 0;
        const std::int32_t size = m_sizes[i] == 0 ? 1 : m_sizes[i];
        if (index < 0 || index >= size)
            return kOutside;
        offset += static_cast<std::size_t>(index) * stride;
        stride *= static_cast<std::size_t>(size);
    }
    return offset;
}

std::size_t Variable::FindForWrite(const std::int32_t* indices, std::size_t count) {
    const bool oneDimensional = m_sizes[1] == 0;
    // Index 9 on four elements makes ten, the new ones zero. A negative index never gets in here,
    // since m_sizes[0] is at least 1; it and an index past the limit are left to Find, which
    // answers kOutside.
    if (oneDimensional && count == 1 && indices[0] >= m_sizes[0] && static_cast<std::size_t>(indices[0]) < kMaxElements) {
        m_sizes[0] = indices[0] + 1;
        m_elements.resize(static_cast<std::size_t>(m_sizes[0]), Value::Zero(m_type));
    }
    return Find(indices, count);
}

// The copy is made first, so a value that lives in this very variable survives the change to its
// elements.
bool Variable::Store(std::size_t offset, const Value& value) { return Store(offset, Value(value)); }

bool Variable::Store(std::size_t offset, Value&& value) {
    if (value.type != m_type) {
        // Elements share one type, so a new type can only come in by replacing the whole array,
        // and only through element 0.
        if (offset != 0)
            return false;
        m_type = value.type;
        m_modules = false;
        m_sizes = {1, 0, 0, 0};
        m_elements.assign(1, std::move(value));
        m_tails.clear();
        return true;
    }
    m_elements[offset] = std::move(value);
    if (offset < m_tails.size())
        m_tails[offset].clear();
    return true;
}

bool Variable::Append(std::size_t offset, const std::string& text) {
    if (m_type != ValueType::Str)
        return false;
    m_elements[offset].s += text;
    if (offset < m_tails.size())
        m_tails[offset].clear();
    return true;
}

std::string& Variable::Tail(std::size_t offset) {
    // Tails get their slots on first use, and an array grown since then gets the rest here. The
    // resize may move the strings, so a reference from an earlier call must not be kept.
    if (m_tails.size() < m_elements.size())
        m_tails.resize(m_elements.size());
    return m_tails[offset];
}

std::size_t Variable::TailSize(std::size_t offset) const { return offset < m_tails.size() ? m_tails[offset].size() : 0; }

std::size_t Variable::BlockSize(std::size_t offset) const {
    if (m_type != ValueType::Str)
        return (m_elements.size() - offset) * ElementBytes(m_type);
    // The 1 is the zero that ends the text: three bytes of text and a tail of two use 6, and a
    // buffer of 64 still counts as 64.
    const std::size_t used = m_elements[offset].s.size() + 1 + TailSize(offset);
    return used > m_stringSize ? used : m_stringSize;
}

std::uint8_t Variable::Byte(std::size_t offset, std::size_t at) const {
    if (m_type == ValueType::Str) {
        const std::string& text = m_elements[offset].s;
        if (at < text.size())
            return static_cast<std::uint8_t>(text[at]);
        // For a text of two bytes, byte 2 is the ending zero and byte 3 is the tail's first. At
        // the ending zero this subtraction wraps round, so the return tests at before trusting
        // inTail.
        const std::size_t inTail = at - text.size() - 1;
        return at > text.size() && inTail < TailSize(offset) ? static_cast<std::uint8_t>(m_tails[offset][inTail]) : 0;
    }
    const std::size_t size = ElementBytes(m_type);
    // Byte 6 from element 2 of an int array is byte 2 of element 3. There is no range check here:
    // at must be below BlockSize.
    const Value& element = m_elements[offset + at / size];
    unsigned char bytes[8];
    if (m_type == ValueType::Double)
        std::memcpy(bytes, &element.d, 8);
    else
        for (int k = 0; k < 4; ++k)
            bytes[k] = static_cast<unsigned char>(static_cast<std::uint32_t>(element.i) >> (8 * k));
    return bytes[at % size];
}

void Variable::SetByte(std::size_t offset, std::size_t at, std::uint8_t byte) {
    if (at >= BlockSize(offset))
        return;
    if (m_type != ValueType::Str) {
        const std::size_t size = ElementBytes(m_type);
        Value& element = m_elements[offset + at / size];
        if (m_type == ValueType::Double) {
            unsigned char bytes[8];
            std::memcpy(bytes, &element.d, 8);
            bytes[at % size] = byte;
            std::memcpy(&element.d, bytes, 8);
        } else {
            const unsigned shift = 8 * static_cast<unsigned>(at % size);
            const std::uint32_t bits = (static_cast<std::uint32_t>(element.i) & ~(0xFFu << shift)) | (std::uint32_t{byte} << shift);
            element.i = static_cast<std::int32_t>(bits);
        }
        return;
    }
    std::string& text = m_elements[offset].s;
    if (at < text.size()) {
        if (byte != 0) {
            text[at] = static_cast<char>(byte);
            return;
        }
        // A zero written into the text ends it there.
        std::string raw = Block(offset);
        // Going through the whole buffer lets SetBlock split it again: a zero at byte 2 of "abcd"
        // leaves the text "ab" and the tail "d".
        raw[at] = '\0';
        SetBlock(offset, raw);
        return;
    }
    if (at == text.size()) {
        if (byte == 0)
            return;
        // A byte written over the zero that ends the text joins the text to
        // what follows.
        text += static_cast<char>(byte);
        if (TailSize(offset) > 0) {
            std::string& tail = m_tails[offset];
            // The text now runs to the next zero in the tail. With text "ab" and a tail of d,
            // zero, e, writing c at byte 2 gives "abcd" and the tail "e"; without a zero the whole
            // tail is taken.
            const std::size_t end = tail.find('\0');
            text.append(tail, 0, end);
            tail.erase(0, end == std::string::npos ? end : end + 1);
        }
        return;
    }
    const std::size_t inTail = at - text.size() - 1;
    // Bytes past the tail read as zero already, so no tail is made for one.
    if (byte == 0 && inTail >= TailSize(offset))
        return;
    std::string& tail = Tail(offset);
    if (inTail >= tail.size())
        tail.resize(inTail + 1, '\0');
    tail[inTail] = static_cast<char>(byte);
    // A tail never ends in a zero byte, so an empty one means that nothing but zeros follows the
    // text.
    while (!tail.empty() && tail.back() == '\0')
        tail.pop_back();
}

std::string Variable::Block(std::size_t offset) const {
    const std::size_t size = BlockSize(offset);
    if (m_type != ValueType::Str) {
        std::string bytes(size, '\0');
        for (std::size_t at = 0; at < size; ++at)
            bytes[at] = static_cast<char>(Byte(offset, at));
        return bytes;
    }
    std::string raw = m_elements[offset].s;
    raw += '\0';
    if (TailSize(offset) > 0)
        raw += m_tails[offset];
    raw.resize(size, '\0');
    return raw;
}

void Variable::SetBlock(std::size_t offset, const std::string& bytes) {
    if (m_type != ValueType::Str) {
        const std::size_t size = BlockSize(offset);
        for (std::size_t at = 0; at < bytes.size() && at < size; ++at)
            SetByte(offset, at, static_cast<std::uint8_t>(bytes[at]));
        return;
    }
    std::string raw = Block(offset);
    // Buffer bytes past the new ones stay, and more bytes than the buffer holds make it longer.
    raw.replace(0, bytes.size(), bytes);
    // No zero is found when the bytes fill the whole buffer; then all of it becomes text and the
    // tail is empty.
    const std::size_t end = raw.find('\0');
    std::string& text = m_elements[offset].s;
    text = raw.substr(0, end);
    std::string tail = end == std::string::npos ? std::string() : raw.substr(end + 1);
    while (!tail.empty() && tail.back() == '\0')
        tail.pop_back();
    // An old tail has to be overwritten even by an empty one, but m_tails is not filled just to
    // hold nothing.
    if (!tail.empty() || TailSize(offset) > 0)
        Tail(offset) = std::move(tail);
}
