/*
 * Turns a work into one block of bytes and back. The layout is a fixed header with the lengths,
 * then the steps, the script, the document path and a checksum over all of it. DecodeWork checks
 * magic, size, version, lengths, checksum and text in that order, and fills in the work only after
 * the last check has passed.
 */
#include "WorkDocument.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "RecordStream.h"
#include "Crc32.h"
#include "Utf8Text.h"

namespace {

constexpr std::string_view kMagic = "LMSTWORK";
// The bytes StoreOrLoad writes for one step must come to exactly this many, or DecodeWork finds a
// total that differs from the file's size.
constexpr std::size_t kStepBytes = 20;
// Magic, then version, step count, script length, document length, flags.
constexpr std::size_t kHeaderBytes = kMagic.size() + 5 * 4;
constexpr std::size_t kCrcBytes = 4;
constexpr std::uint32_t kUnsavedChanges = 1;

// Lowest byte first on every machine: 0x01020304 is written as 04 03 02 01.
void PutUint32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t GetUint32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast to unsigned char keeps a byte such as 0xFF from being sign-extended over the higher
    // bits. The caller makes sure that four bytes are there.
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::string EncodeWork(const Work& work) {
    std::string out(kMagic);
    PutUint32(out, kWorkFormatVersion);
    PutUint32(out, static_cast<std::uint32_t>(work.steps.size()));
    PutUint32(out, static_cast<std::uint32_t>(work.script.size()));
    PutUint32(out, static_cast<std::uint32_t>(work.documentPath.size()));
    PutUint32(out, work.unsavedChanges ? kUnsavedChanges : 0);
    RecordStream archive = RecordStream::ForStoring();
    // StoreOrLoad also serves loading, so it works on a copy and the caller's work stays
    // untouched.
    for (RecordedStep step : work.steps) step.StoreOrLoad(archive);
    out.append(archive.Bytes().begin(), archive.Bytes().end());
    out += work.script;
    out += work.documentPath;
    PutUint32(out, Crc32(out));
    return out;
}

DecodedWork DecodeWork(const std::string& bytes) {
    DecodedWork decoded;
    const std::string_view all(bytes);
    if (all.empty()) {
        decoded.fault = WorkFault::Empty;
        return decoded;
    }
    // A file cut short inside the magic is still told as ours.
    if (all.substr(0, kMagic.size()) != kMagic.substr(0, std::min(all.size(), kMagic.size()))) {
        decoded.fault = WorkFault::NotWork;
        return decoded;
    }
    if (all.size() > kWorkFileLimit) {
        decoded.fault = WorkFault::TooLarge;
        return decoded;
    }
    // From here on each plain return means Damaged; None is set only at the end.
    decoded.fault = WorkFault::Damaged;
    if (all.size() < kHeaderBytes + kCrcBytes) return decoded;
    const std::uint32_t version = GetUint32(all, kMagic.size());
    if (version > kWorkFormatVersion) {
        decoded.fault = WorkFault::NewerVersion;
        return decoded;
    }
    if (version != kWorkFormatVersion) return decoded;
    const std::uint64_t stepCount = GetUint32(all, kMagic.size() + 4);
    const std::uint64_t scriptBytes = GetUint32(all, kMagic.size() + 8);
    const std::uint64_t pathBytes = GetUint32(all, kMagic.size() + 12);
    const std::uint32_t flags = GetUint32(all, kMagic.size() + 16);
    if (stepCount > kWorkStepLimit) {
        decoded.fault = WorkFault::TooLarge;
        return decoded;
    }
    // Added up in 64 bits, so lengths near the 32-bit limit cannot wrap round to a matching total.
    // Two steps, a 5-byte script and no path give 28 + 40 + 5 + 0 + 4 = 77 bytes.
    const std::uint64_t total = kHeaderBytes + stepCount * kStepBytes + scriptBytes + pathBytes + kCrcBytes;
    if (total != all.size() || (flags & ~kUnsavedChanges) != 0) return decoded;
    const std::size_t crcAt = all.size() - kCrcBytes;
    if (GetUint32(all, crcAt) != Crc32(all.substr(0, crcAt))) return decoded;

    const std::size_t stepsAt = kHeaderBytes;
    const std::size_t scriptAt = stepsAt + std::size_t(stepCount) * kStepBytes;
    const std::size_t pathAt = scriptAt + std::size_t(scriptBytes);
    const std::string_view script = all.substr(scriptAt, std::size_t(scriptBytes));
    if (!IsUtf8(script)) return decoded;

    Work& work = decoded.work;
    RecordStream archive = RecordStream::ForLoading({all.begin() + std::ptrdiff_t(stepsAt), all.begin() + std::ptrdiff_t(scriptAt)});
    // The count has been matched against the bytes present, so a short file cannot ask for a huge
    // allocation.
    work.steps.resize(std::size_t(stepCount));
    for (RecordedStep& step : work.steps) step.StoreOrLoad(archive);
    work.script = std::string(script);
    work.documentPath = std::string(all.substr(pathAt, std::size_t(pathBytes)));
    work.unsavedChanges = (flags & kUnsavedChanges) != 0;
    decoded.fault = WorkFault::None;
    return decoded;
}
