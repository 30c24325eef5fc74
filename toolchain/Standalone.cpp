/*
 * Joins a run-time program and an object into one executable, and finds the object again from the
 * end of such a file. The layout is run-time bytes, object bytes, the object's length in eight
 * bytes, then an eight-byte mark. AppendObject writes it; both readers check the trailer through
 * ObjectLength and count back from there, so writer and readers must change together.
 */
#include "Standalone.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kMarkSize = 8;
constexpr std::size_t kTrailerSize = 8 + kMarkSize;

// Here before is the count of bytes ahead of the trailer, the most an object can take up.
std::optional<std::uint64_t> ObjectLength(const std::string& trailer, std::uint64_t before) {
    if (trailer.size() != kTrailerSize || trailer.compare(8, kMarkSize, kStandaloneMark, kMarkSize) != 0)
        return std::nullopt;
    std::uint64_t length = 0;
    // The lowest byte is stored first, so the loop starts at the last: 2C 01 and six zeros give
    // 0x12C, which is 300.
    for (int i = 8; i-- > 0;)
        length = (length << 8) | static_cast<unsigned char>(trailer[static_cast<std::size_t>(i)]);
    // Both numbers are unsigned, so without this check before - length would wrap around in the
    // callers.
    if (length > before)
        return std::nullopt;
    return length;
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string AppendObject(const std::string& runtimeBytes, const std::string& objectBytes) {
    std::string out = runtimeBytes + objectBytes;
    std::uint64_t length = objectBytes.size();
    for (int i = 0; i < 8; ++i, length >>= 8)
        out += static_cast<char>(length & 0xFF);
    return out.append(kStandaloneMark, kMarkSize);
}

std::optional<std::string> AppendedObject(const std::string& bytes) {
    if (bytes.size() < kTrailerSize)
        return std::nullopt;
    const std::uint64_t before = bytes.size() - kTrailerSize;
    const auto length = ObjectLength(bytes.substr(before), before);
    if (!length)
        return std::nullopt;
    // With 1000 run-time bytes and a 300-byte object the file has 1316 bytes: before is 1300 and
    // the object starts at 1000.
    return bytes.substr(before - *length, *length);
}

// Reads the trailer and then the object, without loading the run-time bytes ahead of them. Opening
// at the end lets tellg give the file's size.
std::optional<std::string> ReadAppendedObject(const std::string& executablePath) {
    std::ifstream in(executablePath, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const auto size = static_cast<std::uint64_t>(in.tellg());
    if (size < kTrailerSize)
        return std::nullopt;
    const std::uint64_t before = size - kTrailerSize;
    std::string trailer(kTrailerSize, '\0');
    in.seekg(static_cast<std::streamoff>(before));
    if (!in.read(trailer.data(), static_cast<std::streamsize>(kTrailerSize)))
        return std::nullopt;
    const auto length = ObjectLength(trailer, before);
    if (!length)
        return std::nullopt;
    std::string object(static_cast<std::size_t>(*length), '\0');
    in.seekg(static_cast<std::streamoff>(before - *length));
    if (!in.read(object.data(), static_cast<std::streamsize>(*length)))
        return std::nullopt;
    return object;
}

bool MakeStandaloneExecutable(const std::string& runtimePath, const std::string& objectPath, const std::string& outputPath) {
    std::optional<std::string> runtime = ReadWhole(runtimePath);
    const std::optional<std::string> object = ReadWhole(objectPath);
    if (!runtime || !object)
        return false;
    // A stand-alone program used as the run-time program gives only itself.
    if (const auto carried = AppendedObject(*runtime))
        runtime->resize(runtime->size() - carried->size() - kTrailerSize);
    const std::string bytes = AppendObject(*runtime, *object);
    {
        // Both inputs are already in memory when trunc empties the output. The block's end closes
        // the stream before chmod.
        std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            out.close();
            std::remove(outputPath.c_str());
            return false;
        }
    }
    return chmod(outputPath.c_str(), 0755) == 0;
}
