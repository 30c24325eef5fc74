#include "ObjectFile.h"

#include <cstring>

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kTokenSize = 16;
constexpr std::size_t kLabelSize = 8;

void Put(std::string& out, std::uint64_t value, int bytes) {
    char little[8];
    for (int i = 0; i < bytes; ++i)
        little[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out.append(little, static_cast<std::size_t>(bytes));
}

std::uint64_t Get(const std::string& in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return value;
}

bool HasText(TokenKind kind) {
    return kind == TokenKind::Word || kind == TokenKind::String || kind == TokenKind::Operator || kind == TokenKind::Directive;
}

class Pool {
public:
    std::uint32_t Add(const std::string& text) {
        const auto at = static_cast<std::uint32_t>(m_bytes.size());
        m_bytes += text;
        m_bytes += '\0';
        return at;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace

std::string WriteObject(const ObjectCode& object) {
    Pool pool;
    std::string tokens;
    tokens.reserve(object.tokens.size() * kTokenSize);
    for (const Token& t : object.tokens) {
        Put(tokens, static_cast<std::uint8_t>(t.kind), 1);
        Put(tokens, 0, 3);
        Put(tokens, static_cast<std::uint32_t>(t.line), 4);
        std::uint64_t value = 0;
        if (HasText(t.kind))
            value = pool.Add(t.text);
        else if (t.kind == TokenKind::Integer)
            value = static_cast<std::uint64_t>(t.integer);
        else if (t.kind == TokenKind::Real)
            std::memcpy(&value, &t.real, sizeof value);
        Put(tokens, value, 8);
    }
    std::string labels;
    for (const ObjectCode::Label& label : object.labels) {
        Put(labels, pool.Add(label.name), 4);
        Put(labels, label.token, 4);
    }
    const std::uint32_t runtime = object.runtime.empty() ? kNone : pool.Add(object.runtime);
    const std::uint32_t reference = pool.Add(object.reference);

    const std::size_t tokenAt = kHeaderSize;
    const std::size_t labelAt = tokenAt + tokens.size();
    const std::size_t poolAt = labelAt + labels.size();
    std::string out(kObjectMagic, sizeof kObjectMagic);
    Put(out, kObjectVersion, 4);
    Put(out, object.tokens.size(), 4);
    Put(out, tokenAt, 4);
    Put(out, object.labels.size(), 4);
    Put(out, labelAt, 4);
    Put(out, pool.Bytes().size(), 4);
    Put(out, poolAt, 4);
    Put(out, runtime, 4);
    Put(out, reference, 4);
    return out + tokens + labels + pool.Bytes();
}

std::optional<ObjectCode> ReadObject(const std::string& bytes) {
    if (bytes.size() < kHeaderSize || bytes.compare(0, 4, kObjectMagic, 4) != 0 || Get(bytes, 4, 4) != kObjectVersion)
        return std::nullopt;
    const std::uint64_t tokenCount = Get(bytes, 8, 4), tokenAt = Get(bytes, 12, 4);
    const std::uint64_t labelCount = Get(bytes, 16, 4), labelAt = Get(bytes, 20, 4);
    const std::uint64_t poolSize = Get(bytes, 24, 4), poolAt = Get(bytes, 28, 4);
    if (tokenAt + tokenCount * kTokenSize > bytes.size() || labelAt + labelCount * kLabelSize > bytes.size() ||
        poolAt + poolSize > bytes.size() || (poolSize > 0 && bytes[poolAt + poolSize - 1] != '\0'))
        return std::nullopt;
    const std::string pool = bytes.substr(poolAt, poolSize);
    // A text is valid only when it starts inside the pool, whose last byte ends it.
    auto text = [&](std::uint64_t at) -> std::optional<std::string> {
        if (at >= pool.size())
            return std::nullopt;
        return std::string(pool.c_str() + at);
    };

    ObjectCode object;
    for (std::uint64_t i = 0; i < tokenCount; ++i) {
        const std::size_t at = tokenAt + i * kTokenSize;
        Token t;
        const auto kind = Get(bytes, at, 1);
        if (kind > static_cast<std::uint64_t>(TokenKind::Directive))
            return std::nullopt;
        t.kind = static_cast<TokenKind>(kind);
        t.line = static_cast<std::int32_t>(Get(bytes, at + 4, 4));
        const std::uint64_t value = Get(bytes, at + 8, 8);
        if (HasText(t.kind)) {
            const auto s = text(value);
            if (!s)
                return std::nullopt;
            t.text = *s;
        } else if (t.kind == TokenKind::Integer) {
            t.integer = static_cast<std::int64_t>(value);
        } else if (t.kind == TokenKind::Real) {
            std::memcpy(&t.real, &value, sizeof value);
        }
        object.tokens.push_back(std::move(t));
    }
    for (std::uint64_t i = 0; i < labelCount; ++i) {
        const std::size_t at = labelAt + i * kLabelSize;
        const auto name = text(Get(bytes, at, 4));
        const auto token = static_cast<std::uint32_t>(Get(bytes, at + 4, 4));
        if (!name || token >= tokenCount)
            return std::nullopt;
        object.labels.push_back({*name, token});
    }
    const std::uint64_t runtime = Get(bytes, 32, 4);
    if (runtime != kNone) {
        const auto name = text(runtime);
        if (!name)
            return std::nullopt;
        object.runtime = *name;
    }
    const auto reference = text(Get(bytes, 36, 4));
    if (!reference)
        return std::nullopt;
    object.reference = *reference;
    return object;
}
