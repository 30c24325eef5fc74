/*
 * Stores what a work gained since its recovery file was last written whole, and joins the two
 * again on reading. EncodeWorkAddendum puts the file's size and checksum before the later part,
 * and WithAddendum applies that part only to a file that matches both.
 */
#include "WorkAddendum.h"

#include <string_view>

namespace {

constexpr std::string_view kMagic = "LMSTMORE";
// Magic, then the file's size and checksum, then the later part as a work.
constexpr std::size_t kHeaderBytes = kMagic.size() + 2 * 4;

void PutUint32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t GetUint32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

WorkFileIdentity IdentityOf(const std::string& encodedWork, std::uint32_t steps) {
    const std::size_t size = encodedWork.size();
    // An encoded work ends in its own checksum, so those four bytes are read back instead of
    // computing it again.
    return {static_cast<std::uint32_t>(size), size < 4 ? 0 : GetUint32(encodedWork, size - 4), steps};
}

std::string EncodeWorkAddendum(const WorkFileIdentity& file, const Work& later) {
    std::string out(kMagic);
    PutUint32(out, file.size);
    PutUint32(out, file.crc);
    out += EncodeWork(later);
    return out;
}

std::string WithAddendum(const std::string& file, const std::string& addendum) {
    const std::string_view all(addendum);
    if (all.size() < kHeaderBytes || all.substr(0, kMagic.size()) != kMagic) return file;
    const WorkFileIdentity own = IdentityOf(file, 0);
    if (file.size() != GetUint32(all, kMagic.size()) || own.crc != GetUint32(all, kMagic.size() + 4)) return file;
    DecodedWork later = DecodeWork(std::string(all.substr(kHeaderBytes)));
    DecodedWork whole = DecodeWork(file);
    // The later part is a complete encoded work with its own checksum, so damage in either piece
    // leaves the file's bytes as they were.
    if (later.fault != WorkFault::None || whole.fault != WorkFault::None) return file;
    Work& work = whole.work;
    // Steps are appended while the script is replaced: 40000 steps in the file and 12 in the
    // addendum give 40012.
    work.steps.insert(work.steps.end(), later.work.steps.begin(), later.work.steps.end());
    work.script = std::move(later.work.script);
    work.documentPath = std::move(later.work.documentPath);
    work.unsavedChanges = later.work.unsavedChanges;
    return EncodeWork(work);
}
