#include "HspCompilerBridge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "BridgeTexts.h"
#include "CompileFailureText.h"
#include "Cp932Text.h"
#include "DurableFile.h"
#include "FirstUnstorableLine.h"
#include "ProgramFolder.h"
#include "RegularFile.h"
#include "StartProgram.h"

namespace {

constexpr char kScriptFile[] = "hsptmp";
constexpr char kReferenceName[] = "Default.hsp";
constexpr char kRunObject[] = "obj";
constexpr char kMakeObject[] = "start.ax";
// What the library makes of kMakeObject, in the current folder.
constexpr char kExecutableName[] = "hsptmp.exe";
constexpr char kDefaultRuntime[] = "hsp3.exe";
constexpr std::size_t kRuntimeNameSize = 256;
// Room for the messages of most failed compiles; a script wrong all over
// gets a buffer twice as big as often as it needs, up to the largest.
constexpr std::size_t kMessageBufferSize = 64 * 1024;
constexpr std::size_t kLargestMessageBuffer = 64 * 1024 * 1024;
// Where the run-time program leaves a fault of the object it ran (see the
// tool chain's README): the object's name with ".err".
constexpr char kRunFaultReport[] = "obj.err";
constexpr std::size_t kMaxRunFaultReportBytes = 1u << 20;
// Where the game's watcher notes that the game has stopped answering: the
// object's name with ".hung", holding the game's process number.
constexpr char kRunSilenceNote[] = "obj.hung";
constexpr std::size_t kMaxRunSilenceNoteBytes = 64;

std::string FillIn(const char* pattern, const std::string& value) {
    std::string text = pattern;
    const std::size_t at = text.find('%');
    return text.replace(at, 2, value);
}

// The library may write into its text arguments, so each one gets a copy of
// its own that lives until the call returns.
std::intptr_t Address(std::string& text) { return reinterpret_cast<std::intptr_t>(text.data()); }

std::string FullPath(const char* name) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? std::string(name) : path.string();
}

}  // namespace

HspCompilerBridge::HspCompilerBridge(LibraryLoader load, Notice& notice)
    : m_notice(notice), m_libraryPath(ProgramFolder() + "hspcmp.dll") {
    m_library = load(m_libraryPath);
    if (m_library) {
        m_loadState = kLoaded;
        for (std::size_t i = 0; i < kHspEntryCount; ++i) {
            void* address = m_library->FindSymbol(HspEntrySymbol(static_cast<HspEntry>(i)));
            m_entries[i] = reinterpret_cast<HspEntryPoint>(address);
            if (!address)
                m_loadState = kEntryMissing;
        }
    }
    if (m_loadState != kLoaded) {
        m_notice.ShowNotice(FillIn(BridgeText::kLibraryNotFound, m_libraryPath));
        m_library.reset();
        m_entries = {};
        m_loadState = kNotLoaded;
    }
}

HspCompilerBridge::~HspCompilerBridge() {
    if (m_loadState != kLoaded)
        return;
    Call(HspEntry::hsc_bye, 0, 0, 0, 0);
    m_library.reset();
    m_loadState = kNotLoaded;
}

std::int32_t HspCompilerBridge::Call(HspEntry entry, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                     std::intptr_t p4) const {
    return m_entries[static_cast<std::size_t>(entry)](p1, p2, p3, p4);
}

bool HspCompilerBridge::ReadyOrTell() {
    if (m_loadState == kLoaded)
        return true;
    m_notice.ShowNotice(FillIn(BridgeText::kLibraryNotFound, m_libraryPath));
    return false;
}

bool HspCompilerBridge::WriteScriptFile(const ScriptText& editor) {
    const std::string text = editor.GetText();
    const std::optional<std::string> bytes = Utf8ToCp932(text);
    if (!bytes) {
        m_notice.ShowNotice(FillIn(BridgeText::kUnstorableLine, std::to_string(FirstUnstorableLine(text))));
        return false;
    }
    // Replaced whole, never cut in place: a compile that fails half way, or
    // a power cut, leaves the last script the compiler was given.
    const bool written = ReplaceFileDurably(kScriptFile, *bytes) == 0;
    if (!written)
        m_notice.ShowNotice(FillIn(BridgeText::kScriptNotSaved, FullPath(kScriptFile)));
    return written;
}

// The library cuts its text between two characters to fit the buffer, so a
// text that leaves two bytes or more of it unused is whole: only then are the
// messages counted right and the last one not cut off.
std::string HspCompilerBridge::FetchMessages() const {
    for (std::size_t size = kMessageBufferSize;; size *= 2) {
        std::vector<char> buffer(size, '\0');
        Call(HspEntry::hsc_getmes, reinterpret_cast<std::intptr_t>(buffer.data()), static_cast<std::intptr_t>(size), 0, 0);
        buffer.back() = '\0';
        const std::size_t length = std::strlen(buffer.data());
        if (length + 2 < size || size >= kLargestMessageBuffer)
            return std::string(buffer.data(), length);
    }
}

CompileReport HspCompilerBridge::Failure(bool compiled) {
    const std::string text = FetchMessages();
    Call(HspEntry::hsc_clrmes, 0, 0, 0, 0);
    CompileReport report{compiled, true, ParseScriptMessages(Cp932ToUtf8(text).value_or(std::string()), kReferenceName), {}};
    report.failureText = CompileFailureText(report.messages);
    return report;
}

std::optional<ScriptMessage> HspCompilerBridge::TakeRunFault() {
    if (!m_watchingRun)
        return std::nullopt;
    // The report is a few lines; anything that is not a small regular file
    // under its name was not written by the run-time program.
    const FileBytes report = ReadRegularFile(kRunFaultReport, kMaxRunFaultReportBytes);
    if (report.status == FileRead::Missing)
        return std::nullopt;
    m_watchingRun = false;
    if (report.status != FileRead::Read)
        return std::nullopt;
    std::remove(kRunFaultReport);
    const std::vector<ScriptMessage> messages = ParseScriptMessages(Cp932ToUtf8(report.bytes).value_or(std::string()), kReferenceName);
    if (messages.empty())
        return std::nullopt;
    // A game that crashed, or ended with a code of its own, showed no box,
    // and there is no line to go to: the box is all the user sees of it.
    if (messages.front().line == 0)
        m_notice.ShowPlain(messages.front().text);
    return messages.front();
}

void HspCompilerBridge::WatchGameAnswers() {
    const FileBytes note = ReadRegularFile(kRunSilenceNote, kMaxRunSilenceNoteBytes);
    if (!m_watchingRun || note.status != FileRead::Read) {
        m_silenceAsked = false;
        return;
    }
    if (m_silenceAsked)
        return;
    m_silenceAsked = true;
    // The watcher reports the kill as it would a crash; the user asked for
    // this ending, so the run is no longer watched for one.
    if (m_notice.Ask(BridgeText::kGameSilent) && KillProgram(std::atoi(note.bytes.c_str())))
        m_watchingRun = false;
}

std::int32_t HspCompilerBridge::Compile(const char* objectName, std::intptr_t p1, std::intptr_t p2) {
    std::string source = kScriptFile;
    std::string reference = kReferenceName;
    std::string object = objectName;
    Call(HspEntry::hsc_ini, 0, Address(source), 0, 0);
    Call(HspEntry::hsc_refname, 0, Address(reference), 0, 0);
    Call(HspEntry::hsc_objname, 0, Address(object), 0, 0);
    return Call(HspEntry::hsc_comp, p1, p2, 0, 0);
}

CompileReport HspCompilerBridge::CompileAndRun(const ScriptText& editor) {
    m_watchingRun = false;
    if (!ReadyOrTell() || !WriteScriptFile(editor))
        return {};
    if (Compile(kRunObject, 1, 0) != 0)
        return Failure(false);
    std::array<char, kRuntimeNameSize> runtime{};
    Call(HspEntry::hsc3_getruntime, reinterpret_cast<std::intptr_t>(runtime.data()),
         reinterpret_cast<std::intptr_t>(kRunObject), 0, 0);
    // A library that fills the whole buffer still leaves us a terminated text.
    runtime.back() = '\0';
    const std::string runtimeName = runtime[0] ? runtime.data() : kDefaultRuntime;

    std::string commandLine = "\"" + ProgramFolder() + runtimeName + "\" " + kRunObject;
    if (Call(HspEntry::hsc3_run, Address(commandLine), 0, 0, 0) != 0)
        m_notice.ShowNotice(BridgeText::kRuntimeMissing);
    else
        m_watchingRun = true;
    return {true, false, {}, {}};
}

CompileReport HspCompilerBridge::MakeExecutable(const ScriptText& editor) {
    m_watchingRun = false;
    if (!ReadyOrTell() || !WriteScriptFile(editor))
        return {};
    if (Compile(kMakeObject, 0, 4) != 0)
        return Failure(false);
    std::string packList = ProgramFolder() + kScriptFile + ".dpm";
    if (Call(HspEntry::hsc3_make, 0, Address(packList), 0, 0) != 0)
        return Failure(true);
    // The library makes it in the current folder; the box says where that is.
    m_notice.ShowInformation(FillIn(BridgeText::kExecutableMade, FullPath(kExecutableName)));
    return {true, false, {}, {}};
}
