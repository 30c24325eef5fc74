/*
 * Answers the bridge in place of the compiler library. Each entry point is an instance of one
 * template, which writes its call as text into the recorder and answers 0 unless the test set
 * another result. FindSymbol hands them out by name from a table in the order of HspEntry. The
 * recorder is one for the whole process and outlives each library object, so a test has to clear
 * it before it starts.
 */
#include "FakeHspLibrary.h"

#include <array>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

// Which arguments of an entry point are texts, as bits 1 (p1) to 8 (p4).
int TextArguments(HspEntry entry) {
    switch (entry) {
    case HspEntry::hsc_ini:
    case HspEntry::hsc_refname:
    case HspEntry::hsc_objname:
    case HspEntry::hsc3_make: return 2;
    case HspEntry::hsc3_getruntime: return 2;  // p1 is the empty buffer it fills
    case HspEntry::hsc3_run: return 1;
    default: return 0;
    }
}

std::string ReadFile(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <HspEntry entry>
std::int32_t Record(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
    FakeHspRecorder& fake = Fake();
    const std::intptr_t p[4] = {p1, p2, p3, p4};
    std::ostringstream call;
    call << HspEntryName(entry) << "(";
    for (int i = 0; i < 4; ++i) {
        if (i)
            call << ", ";
        // The name buffer is recorded by its first byte, as its address would differ from run to
        // run. "filled" would show a caller that passed it without clearing it.
        if (entry == HspEntry::hsc3_getruntime && i == 0)
            call << (*reinterpret_cast<const char*>(p1) ? "filled" : "empty");
        else if (entry == HspEntry::hsc_getmes && i == 0)
            call << "buffer";
        else if (TextArguments(entry) & (1 << i))
            call << '"' << reinterpret_cast<const char*>(p[i]) << '"';
        else
            call << p[i];
    }
    call << ")";
    fake.calls.push_back(call.str());

    if (entry == HspEntry::hsc_comp)
        fake.scriptAtCompile = ReadFile("hsptmp");
    // copy writes no terminator, so the name ends properly only in a buffer the caller has zeroed.
    if (entry == HspEntry::hsc3_getruntime)
        fake.runtimeName.copy(reinterpret_cast<char*>(p1), 255);
    // copy returns how many bytes it wrote, at most p2 - 1, and the terminator goes right after
    // them.
    if (entry == HspEntry::hsc_getmes)
        reinterpret_cast<char*>(p1)[fake.messages.copy(reinterpret_cast<char*>(p1), static_cast<std::size_t>(p2) - 1)] = '\0';
    const auto answer = fake.results.find(entry);
    return answer == fake.results.end() ? 0 : answer->second;
}

template <std::size_t... i>
constexpr std::array<HspEntryPoint, kHspEntryCount> MakeEntries(std::index_sequence<i...>) {
    // The position in the table is the value of the HspEntry, so the values have to run from 0
    // without a gap.
    return {&Record<static_cast<HspEntry>(i)>...};
}

constexpr std::array<HspEntryPoint, kHspEntryCount> kEntries = MakeEntries(std::make_index_sequence<kHspEntryCount>());

}  // namespace

FakeHspRecorder& Fake() {
    static FakeHspRecorder recorder;
    return recorder;
}

void* FakeHspLibrary::FindSymbol(const std::string& name) const {
    Fake().lookups.push_back(name);
    if (Fake().missing.count(name))
        return nullptr;
    for (std::size_t i = 0; i < kHspEntryCount; ++i)
        if (HspEntrySymbol(static_cast<HspEntry>(i)) == name)
            return reinterpret_cast<void*>(kEntries[i]);
    return nullptr;
}
