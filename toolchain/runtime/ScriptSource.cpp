#include "ScriptSource.h"

#include "Lexer.h"
#include "ObjectFile.h"

std::optional<ScriptSource> ReadScript(const std::string& bytes, const std::string& fileName) {
    if (bytes.compare(0, sizeof kObjectMagic, kObjectMagic, sizeof kObjectMagic) == 0) {
        std::optional<ObjectCode> object = ReadObject(bytes);
        if (!object)
            return std::nullopt;
        return ScriptSource{std::move(object->tokens), object->reference.empty() ? fileName : object->reference};
    }
    return ScriptSource{Lex(bytes).tokens, fileName};
}
