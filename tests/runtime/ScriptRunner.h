#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Interpreter.h"
#include "Compiler.h"
#include "ScriptSource.h"

// A host that shows nothing: frames are counted, keys come from a set, the
// program is told to quit after a number of frames.
class QuietHost : public Host {
public:
    int framesAllowed = 1000;
    std::vector<int> keysDown;

    void Present(const Machine& machine) override { frames = machine.scene.frame; }
    std::int32_t PaceFrames(std::int32_t fps) override { return fps; }
    bool KeyDown(int vk) override {
        for (int k : keysDown)
            if (k == vk)
                return true;
        return false;
    }
    void SetTitle(const std::string&) override {}
    void SetSize(int, int) override {}
    std::int32_t Dialog(const std::string&, std::int32_t, const std::string&) override { return 1; }
    void PlaySound(const std::shared_ptr<const PcmSound>& sound, Repeat repeat) override {
        played.push_back({sound, repeat});
        ++soundsPlayed;
    }
    void StopSounds() override { ++stops; }
    void Await(std::int32_t milliseconds) override { waited += milliseconds; }
    bool QuitRequested() override { return frames >= framesAllowed; }
    void WaitForClose() override {}
    void CatchCloseRequests(bool catchThem) override { catching = catchThem; }
    bool TakeCloseRequest() override {
        if (!catching || closeRequests == 0)
            return false;
        --closeRequests;
        return true;
    }

    int closeRequests = 0;  // the user's clicks on the close button still to come
    bool catching = false;
    void ReportError(const std::string&) override {}

    int frames = 0;
    int soundsPlayed = 0;
    std::vector<std::pair<std::shared_ptr<const PcmSound>, Repeat>> played;
    int stops = 0;
    std::int64_t waited = 0;  // milliseconds awaited in all
};

struct ScriptRun {
    std::vector<std::string> printed;
    std::optional<RuntimeError> error;
    Machine* machine = nullptr;
};

// Runs HSP source (lines joined with "\n") to its end on a fresh machine.
class ScriptRunner {
public:
    QuietHost host;
    Machine machine{host};

    ScriptRun Run(const std::string& source) {
        ScriptRun run;
        run.machine = &machine;
        machine.canvas.Resize(160, 120, {255, 255, 255});
        machine.depth.assign(160 * 120, 0);
        machine.currentDir = "/nowhere";
        machine.keepPrinted = true;
        try {
            const Program program = *ReadScript(source, "test.hsp");
            Interpreter interpreter(program, machine);
            run.error = interpreter.Run();
        } catch (const RuntimeError& error) {
            run.error = error;
        }
        run.printed = machine.printed;
        return run;
    }
};

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "|" : "") + lines[i];
    return out;
}

// A script and what its mes lines print, joined with '|': a row of the tables
// that run scripts and compare what they printed.
struct PrintCase {
    const char* name;
    const char* script;
    const char* printed;
};

inline void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.script; }
