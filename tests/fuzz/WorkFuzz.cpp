// libFuzzer target: any bytes as a document, as a recovery file and as a
// recovery file's addendum, through the readers the program opens them
// with, checking what must hold for every input: nothing read that the
// format does not spell, nothing restored that the editor could not hold or
// that names no document.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Crc32.h"
#include "GuideRebuild.h"
#include "WorkAddendum.h"
#include "WorkLoading.h"
#include "WorkSession.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

bool SameSteps(const std::vector<CHistory>& a, const std::vector<CHistory>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].m_type != b[i].m_type || a[i].m_object != b[i].m_object || a[i].m_mode != b[i].m_mode ||
            a[i].m_line != b[i].m_line || a[i].m_lineCount != b[i].m_lineCount)
            return false;
    return true;
}

void Check(const std::string& bytes) {
    const LoadedWork loaded = LoadWork(bytes);
    Require(loaded.guide.has_value() == (loaded.fault == WorkFault::None));
    if (loaded.fault == WorkFault::None) {
        // One spelling for every work: what is read is what would be written.
        Require(EncodeWork(loaded.work) == bytes);
        Require(loaded.work.steps.size() <= kWorkStepLimit && bytes.size() <= kWorkFileLimit);
        Require(SameSteps(StepsOf(*loaded.guide), loaded.work.steps));
    }

    static const WorkSession session([](const std::string& script) { return script.size() <= 4096; }, "");
    const WorkSession::Recovered recovered = session.ReadRecovered(bytes);
    if (recovered.holds == RecoveryHolds::Unreadable)
        return;
    Require(loaded.fault == WorkFault::None);
    const Work& work = recovered.loaded.work;
    Require(work.script == loaded.work.script);
    Require(work.script.find('\0') == std::string::npos && work.script.size() <= 4096);
    const std::filesystem::path document(work.documentPath);
    Require(work.documentPath.empty() || (document.is_absolute() && document.extension() == ".lmst"));
    Require((recovered.holds == RecoveryHolds::Saved) ==
            (!work.documentPath.empty() && !work.unsavedChanges));
}

// A sound recovery file of a few guided steps, which the input follows as
// its addendum.
const std::string& SoundFile() {
    static const std::string file = [] {
        GuideState guide;
        for (StepType type : {StepType::index, StepType::template_, StepType::index}) guide.RecordStep(-1, type, 0, 0);
        Work work;
        work.steps = StepsOf(guide);
        work.script = "mes 1\r\n";
        return EncodeWork(work);
    }();
    return file;
}

// The file's work comes back whole, alone or with all the addendum holds,
// never in part.
void CheckAddendum(const std::string& addendum) {
    const std::string& file = SoundFile();
    const std::string both = WithAddendum(file, addendum);
    if (both == file)
        return;
    const DecodedWork decoded = DecodeWork(both);
    Require(decoded.fault == WorkFault::None || decoded.fault == WorkFault::TooLarge);
    if (decoded.fault == WorkFault::None)
        Require(SameSteps({decoded.work.steps.begin(), decoded.work.steps.begin() + 3}, DecodeWork(file).work.steps));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    // The checksum would stop nearly every input at the door: the same
    // bytes again with a right one, so that the fields behind it are tried.
    if (bytes.size() >= 4) {
        std::string sealed = bytes.substr(0, bytes.size() - 4);
        const std::uint32_t crc = Crc32(sealed);
        for (int shift = 0; shift < 32; shift += 8) sealed.push_back(static_cast<char>((crc >> shift) & 0xFF));
        Check(sealed);
        // As the addendum of a file, under the header that names the file.
        static const std::string named = EncodeWorkAddendum(IdentityOf(SoundFile(), 3), Work());
        CheckAddendum(named.substr(0, named.size() - EncodeWork(Work()).size()) + sealed);
    }
    CheckAddendum(bytes);
    return 0;
}
