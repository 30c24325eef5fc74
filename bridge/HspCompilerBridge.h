#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "HspEntryPoints.h"
#include "ScriptMessages.h"
#include "ScriptText.h"
#include "Notice.h"

// What a command came to. A failure the library reported is answered, not
// shown: whoever gave the command shows its box, and may add to it what it
// knows of the script.
struct CompileReport {
    bool compiled = false;               // the script compiled
    bool failed = false;                 // the library reported a failure
    std::vector<ScriptMessage> messages;  // the library's, when the command failed
    std::string failureText;             // the failure's box: the messages, the rest counted
};

// Holds the compiler library hspcmp.dll for the whole run and carries out
// the two commands of the HSP menu: compile and run, and make an executable.
// Both save the editor's text to "hsptmp" in the current folder first.
class HspCompilerBridge {
public:
    using LibraryLoader = std::function<std::unique_ptr<DynamicLibrary>(const std::string& path)>;

    // Load states.
    static constexpr std::int32_t kNotLoaded = 0;
    static constexpr std::int32_t kLoaded = 1;
    static constexpr std::int32_t kEntryMissing = -1;

    // Loads hspcmp.dll from the program's folder at once; when it is missing
    // or lacks an entry point, tells the user and goes on without it.
    HspCompilerBridge(LibraryLoader load, Notice& notice);
    // Says goodbye to a loaded library and unloads it.
    ~HspCompilerBridge();
    HspCompilerBridge(const HspCompilerBridge&) = delete;
    HspCompilerBridge& operator=(const HspCompilerBridge&) = delete;

    // Saves the editor's text to "hsptmp" in code page 932, byte for byte.
    // On failure the user is told why and false comes back.
    bool WriteScriptFile(const ScriptText& editor);
    CompileReport CompileAndRun(const ScriptText& editor);
    CompileReport MakeExecutable(const ScriptText& editor);

    // True from a run's start until its game's fault has been taken or
    // another command has begun.
    bool WatchingRun() const { return m_watchingRun; }
    // The fault that stopped the game of the last run, once that game has
    // ended with one; each fault is handed out once. A fault that names no
    // line (the game crashed or exited with a code of its own) is shown in
    // a box first.
    std::optional<ScriptMessage> TakeRunFault();
    // While the game of the last run has stopped answering (its watcher
    // has noted five seconds without a word from it), asks the user once
    // whether to end it, and kills it on Yes. Asks again only after the
    // game has answered in between.
    void WatchGameAnswers();

    std::int32_t LoadState() const { return m_loadState; }

private:
    std::int32_t Call(HspEntry entry, std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) const;
    // The three calls that every compile starts with, then the compile itself.
    std::int32_t Compile(const char* objectName, std::intptr_t p1, std::intptr_t p2);
    // Without the library the commands only repeat the start-up notice.
    bool ReadyOrTell();
    // All of the library's messages, in code page 932.
    std::string FetchMessages() const;
    // The failure the library reports, with its messages, which it then
    // forgets.
    CompileReport Failure(bool compiled);

    Notice& m_notice;
    std::string m_libraryPath;
    std::unique_ptr<DynamicLibrary> m_library;
    std::int32_t m_loadState = kNotLoaded;
    std::array<HspEntryPoint, kHspEntryCount> m_entries{};
    bool m_watchingRun = false;
    bool m_silenceAsked = false;
};
