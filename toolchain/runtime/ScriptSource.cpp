/*
 * Turns bytes into a runnable program: bytes that begin with the object mark are read as an
 * object, anything else is compiled as source.
 */
#include "ScriptSource.h"

#include "Compiler.h"
#include "ObjectFile.h"

std::optional<Program> ReadScript(const std::string& bytes, const std::string& fileName) {
    if (bytes.compare(0, sizeof kObjectMagic, kObjectMagic, sizeof kObjectMagic) == 0) {
        std::optional<ObjectCode> object = ReadObject(bytes);
        if (!object)
            return std::nullopt;
        // A name stored in the object wins over the file's.
        if (object->program.scriptName.empty())
            object->program.scriptName = fileName;
        return std::move(object->program);
    }
    return CompileProgram(bytes, fileName);
}
