#include "TestRun.h"

#include <fstream>
#include <iostream>

#include "Cp932Text.h"
#include "Interpreter.h"
#include "Png.h"
#include "StateJson.h"

namespace {

class TestHost : public Host {
public:
    explicit TestHost(const RunOptions& options) : m_options(options) {
        if (!options.traceFile.empty())
            m_trace.open(options.traceFile, std::ios::binary | std::ios::trunc);
    }

    void Present(const Machine& machine) override {
        m_frames = machine.scene.frame;
        if (m_trace)
            m_trace << StateJson(machine) << '\n';
    }
    void Await(std::int32_t) override {}
    std::int32_t PaceFrames(std::int32_t framesPerSecond) override { return framesPerSecond; }
    // Keys read before the first picture belong to frame 0.
    bool KeyDown(int virtualKey) override { return KeyHeld(m_options.keys, m_frames, virtualKey); }
    void SetTitle(const std::string&) override {}
    void SetSize(int, int) override {}
    std::int32_t Dialog(const std::string&, std::int32_t, const std::string&) override { return 1; }
    void PlaySound(const PcmSound&) override {}
    bool QuitRequested() override { return m_frames >= m_options.frames; }
    void WaitForClose() override {}
    void ReportError(const std::string& utf8) override { std::cerr << utf8 << std::endl; }

private:
    const RunOptions& m_options;
    std::ofstream m_trace;
    int m_frames = 0;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int RunWithoutWindow(const Program& program, const RunOptions& options, const std::string& currentDir,
                     const std::string& programDir) {
    TestHost host(options);
    Machine machine(host);
    machine.keepPrinted = true;
    machine.currentDir = currentDir;
    machine.programDir = programDir;
    machine.canvas.Resize(640, 480, {255, 255, 255});
    machine.depth.assign(640 * 480, 0);
    Interpreter interpreter(program, machine);
    const std::optional<RuntimeError> error = options.frames > 0 ? interpreter.Run() : std::nullopt;
    if (error)
        host.ReportError(DescribeError(*error, program.scriptName));
    bool written = true;
    if (!options.stateFile.empty())
        written = WriteFile(options.stateFile, StateJson(machine) + "\n") && written;
    if (!options.screenshotFile.empty())
        written = WriteFile(options.screenshotFile, EncodePng(machine.canvas)) && written;
    if (!written) {
        std::cerr << "hsp3.exe: the test mode's files could not be written" << std::endl;
        return 3;
    }
    return error ? 1 : machine.exitCode;
}
