#include "Variable.h"

namespace {

// Beyond this many elements an array is taken as a mistake, not a wish.
constexpr std::size_t kMaxElements = 1u << 22;

}  // namespace

bool Variable::Dimension(ValueType type, const std::vector<std::int32_t>& sizes) {
    std::array<std::int32_t, 4> dims{1, 0, 0, 0};
    std::size_t count = 1;
    for (std::size_t i = 0; i < sizes.size() && i < dims.size(); ++i) {
        dims[i] = sizes[i] < 1 ? 1 : sizes[i];
        count *= static_cast<std::size_t>(dims[i]);
        if (count > kMaxElements)
            return false;
    }
    m_type = type;
    m_sizes = dims;
    m_elements.assign(count, Value::Zero(type));
    return true;
}

std::optional<std::size_t> Variable::Offset(const std::vector<std::int32_t>& indices) const {
    if (indices.size() > m_sizes.size())
        return std::nullopt;
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t i = 0; i < m_sizes.size(); ++i) {
        const std::int32_t index = i < indices.size() ? indices[i] : 0;
        const std::int32_t size = m_sizes[i] == 0 ? 1 : m_sizes[i];
        if (index < 0 || index >= size)
            return std::nullopt;
        offset += static_cast<std::size_t>(index) * stride;
        stride *= static_cast<std::size_t>(size);
    }
    return offset;
}

std::optional<std::size_t> Variable::OffsetForWrite(const std::vector<std::int32_t>& indices) {
    const bool oneDimensional = m_sizes[1] == 0;
    if (oneDimensional && indices.size() == 1 && indices[0] >= m_sizes[0] &&
        static_cast<std::size_t>(indices[0]) < kMaxElements) {
        m_sizes[0] = indices[0] + 1;
        m_elements.resize(static_cast<std::size_t>(m_sizes[0]), Value::Zero(m_type));
    }
    return Offset(indices);
}

bool Variable::Store(std::size_t offset, const Value& value) {
    if (value.type != m_type) {
        if (offset != 0)
            return false;
        m_type = value.type;
        m_sizes = {1, 0, 0, 0};
        m_elements.assign(1, value);
        return true;
    }
    m_elements[offset] = value;
    return true;
}
