// libFuzzer target: any bytes as an object file or a script, read, loaded
// and run by the run-time program's interpreter, each run within a number
// of steps and a memory budget. A run ends by itself, at its limit or with
// a fault; a fault of a script names a line of it.
#include <cstdint>
#include <optional>
#include <string>

#include "Interpreter.h"
#include "MemoryBudget.h"
#include "ObjectFile.h"
#include "ScriptSource.h"

namespace {

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

constexpr long kSteps = 20000;
constexpr int kFrames = 10;

// No window and no waiting; the run is over after its frames or steps,
// whichever run out first. Every close request it is asked about is
// granted, so that onexit handlers run too.
class FuzzHost : public Host {
public:
    void Present(const Machine& machine) override { m_frames = machine.scene.frame; }
    void Await(std::int32_t) override {}
    std::int32_t PaceFrames(std::int32_t fps) override { return fps; }
    bool KeyDown(int vk) override { return (vk + m_frames) % 3 == 0; }
    void SetTitle(const std::string&) override {}
    void SetSize(int, int) override {}
    std::int32_t Dialog(const std::string&, std::int32_t type, const std::string&) override { return type >= 2 ? 6 : 1; }
    void PlaySound(const std::shared_ptr<const PcmSound>&, Repeat) override {}
    void StopSounds() override {}
    bool QuitRequested() override { return ++m_steps > kSteps || m_frames >= kFrames; }
    void WaitForClose() override {}
    void CatchCloseRequests(bool catching) override { m_catching = catching; }
    bool TakeCloseRequest() override {
        if (!m_catching || m_frames != kFrames / 2 || m_asked)
            return false;
        m_asked = true;
        return true;
    }
    void ReportError(const std::string&) override {}

private:
    long m_steps = 0;
    int m_frames = 0;
    bool m_catching = false;
    bool m_asked = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool isSource = bytes.compare(0, sizeof kObjectMagic, kObjectMagic, sizeof kObjectMagic) != 0;
    MemoryBudget budget(256u << 20);
    try {
        const std::optional<Program> program = ReadScript(bytes, "fuzz.hsp");
        if (!program)
            return 0;
        FuzzHost host;
        Machine machine(host);
        machine.currentDir = "/nonexistent";
        machine.programDir = "/nonexistent";
        machine.canvas.Resize(64, 48, {255, 255, 255});
        machine.depth.assign(64 * 48, 0);
        const std::optional<RuntimeError> error = Interpreter(*program, machine).Run();
        if (error && isSource)
            Require(error->line >= 1);
    } catch (const RuntimeError& error) {
        Require(error.line >= 1 || !isSource);
    } catch (const std::bad_alloc&) {
        // Reading or loading a script past the budget, before it runs.
    }
    return 0;
}
