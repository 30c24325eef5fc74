#include "TestRun.h"

#include <chrono>
#include <climits>
#include <deque>
#include <fstream>
#include <future>
#include <iostream>
#include <tuple>
#include <vector>

#include "CloseSignal.h"
#include "Cp932Text.h"
#include "Interpreter.h"
#include "PngFile.h"
#include "SoundRecorder.h"
#include "StateJson.h"
#include "Pulse.h"
#include "WaveFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// A script that runs this many breaths (about a quarter of a million
// steps) without waiting ends a frame there, so that --frames ends a loop
// that forgets await as it ends any other.
constexpr int kBreathsPerBusyFrame = 64;

class TestHost : public Host {
public:
    explicit TestHost(const RunOptions& options) : m_options(options) {
        if (!options.traceFile.empty())
            m_trace.open(options.traceFile, std::ios::binary | std::ios::trunc);
        // Keys held from frame 0 are queued here, as Present queues presses only when the frame
        // number changes.
        QueueKeyPresses();
    }

    void Present(const Machine& machine) override {
        if (m_frames != machine.scene.frame) {
            m_frames = machine.scene.frame;
            QueueKeyPresses();
        }
        TakeShots(machine);
        m_sound.Advance(1.0 / m_framesPerSecond);
        m_busyBreaths = 0;
        if (m_trace)
            m_trace << StateJson(machine) << '\n';
        CheckClock();
    }
    void Await(std::int32_t) override { m_busyBreaths = 0; }
    std::int32_t PaceFrames(std::int32_t framesPerSecond) override {
        m_busyBreaths = 0;
        if (framesPerSecond > 0)
            m_framesPerSecond = framesPerSecond;
        return framesPerSecond;
    }
    void Busy(Machine& machine) override {
        CheckClock();
        if (++m_busyBreaths >= kBreathsPerBusyFrame)
            machine.EndFrame();
    }
    void Tick(Machine&) override { CheckClock(); }
    // Keys read before the first picture belong to frame 0.
    bool KeyDown(int virtualKey) override { return KeyHeld(m_options.keys, m_frames, virtualKey); }
    void SetTitle(const std::string&) override {}
    void SetSize(int, int) override {}
    // No one reads the box: a Yes/No question gets the answer of --answer.
    std::int32_t Dialog(const std::string&, std::int32_t type, const std::string&) override {
        if ((type & 3) < 2)
            return 1;
        return m_options.answerYes ? 6 : 7;
    }
    // Without a folder for them the test mode keeps no sound.
    void PlaySound(const std::shared_ptr<const PcmSound>& sound, Repeat repeat) override {
        if (!m_options.soundFolder.empty())
            m_sound.Start(sound, repeat);
    }
    void StopSounds() override { m_sound.StopAll(); }
    bool QuitRequested() override {
        if (!m_catchClose && TakeCloseSignal())
            m_closed = true;
        // The first reason to quit is how the run ends.
        if (m_quit == Ending::Running)
            m_quit = m_outOfTime ? Ending::Time : m_closed ? Ending::Close : m_frames >= m_options.frames ? Ending::Frames : Ending::Running;
        return m_quit != Ending::Running;
    }
    void CatchCloseRequests(bool catchThem) override { m_catchClose = catchThem; }
    bool TakeCloseRequest() override { return m_catchClose && TakeCloseSignal(); }
    // The mouse is where --mouse puts it in this frame, and elsewhere where
    // the script last put it.
    std::pair<int, int> MousePosition() override { return MouseAt(m_options.mouse, m_frames).value_or(m_mouse); }
    void MoveMouse(int x, int y) override { m_mouse = {x, y}; }
    std::optional<WindowEvent> TakeEvent() override {
        if (m_presses.empty())
            return std::nullopt;
        WindowEvent event = m_presses.front();
        m_presses.pop_front();
        return event;
    }
    bool OutOfTime() const { return m_quit == Ending::Time; }
    // Why the host ended the run; Running when the script ended it.
    Ending Quit() const { return m_quit; }
    void WaitForClose() override {}
    void ReportError(const std::string& utf8) override { std::cerr << utf8 << std::endl; }
    const SoundRecorder& Sound() const { return m_sound; }

    // The picture of every shot whose frame has come and that has none yet:
    // what a run of that many frames would show as it ends, since nothing
    // is drawn between a frame shown and the next look at whether to quit.
    // Each is encoded on a thread of its own while the frames go on: one
    // after another, a loop's dozen would keep the run going a good part as
    // long again as its frames.
    void TakeShots(const Machine& machine) { TakeShotsThrough(machine, m_frames); }
    // The PNG files of the shots, in the order of --shot; a shot whose
    // frame never came is the picture at the end.
    std::vector<std::string> Shots(const Machine& machine) {
        TakeShotsThrough(machine, INT_MAX);
        std::vector<std::string> files;
        for (std::future<std::string>& shot : m_shots)
            files.push_back(shot.get());
        return files;
    }

private:
    void TakeShotsThrough(const Machine& machine, int frame) {
        m_shots.resize(m_options.shots.size());
        for (std::size_t i = 0; i < m_shots.size(); ++i)
            if (!m_shots[i].valid() && m_options.shots[i].frame <= frame)
                m_shots[i] = std::async(std::launch::async, [shot = machine.Shown()] {
                    return EncodePng(shot.width, shot.height, PngPixels::Rgb, shot.rgb.data());
                });
    }

    // A key held from this frame on is pressed now, for onkey; a mouse
    // button, for onclick, where the mouse is in this frame.
    void QueueKeyPresses() {
        for (const KeyHold& k : m_options.keys)
            if (k.from == m_frames) {
                WindowEvent press;
                if (const int button = MouseButton(k.virtualKey); button >= 0) {
                    press.kind = WindowEvent::Kind::Click;
                    press.key = button;
                    std::tie(press.x, press.y) = MousePosition();
                } else {
                    press.kind = WindowEvent::Kind::Key;
                    press.key = k.virtualKey;
                }
                m_presses.push_back(press);
            }
    }

    // The button onclick names (0 left, 1 right, 2 middle) of a virtual key; -1 for a key.
    static int MouseButton(int virtualKey) {
        switch (virtualKey) {
        case 0x01: return 0;
        case 0x02: return 1;
        case 0x04: return 2;
        default: return -1;
        }
    }

    // A limit of zero or less means none. Once set, the mark stays set.
    void CheckClock() {
        if (m_options.maxMilliseconds > 0 && Clock::now() - m_start >= std::chrono::milliseconds(m_options.maxMilliseconds))
            m_outOfTime = true;
    }

    const RunOptions& m_options;
    std::ofstream m_trace;
    int m_frames = 0;
    // Frames last as long as the script paces them, a sixtieth of a second before it does.
    std::int32_t m_framesPerSecond = 60;
    SoundRecorder m_sound;
    int m_busyBreaths = 0;
    std::pair<int, int> m_mouse{0, 0};
    std::deque<WindowEvent> m_presses;
    std::vector<std::future<std::string>> m_shots;
    bool m_outOfTime = false;
    bool m_catchClose = false;
    bool m_closed = false;
    Ending m_quit = Ending::Running;
    const Clock::time_point m_start = Clock::now();
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int RunWithoutWindow(const Program& program, const RunOptions& options, const std::string& currentDir,
                     const std::string& programDir, std::optional<RuntimeError>& fault) {
    CatchCloseSignal();
    const Pulse pulse;
    TestHost host(options);
    Machine machine(host);
    machine.keepPrinted = true;
    machine.currentDir = currentDir;
    machine.programDir = programDir;
    machine.canvas.Resize(640, 480, {255, 255, 255});
    machine.depth.assign(640 * 480, 0);
    host.TakeShots(machine);
    Interpreter interpreter(program, machine);
    const std::optional<RuntimeError> error = options.frames > 0 ? interpreter.Run() : std::nullopt;
    if (error)
        host.ReportError(DescribeError(*error, program.scriptName));
    if (host.OutOfTime())
        std::cerr << "hsp3.exe: stopped after " << options.maxMilliseconds << " ms (--max-ms)" << std::endl;
    fault = error;
    machine.ending = error                              ? Ending::Fault
                     : host.Quit() != Ending::Running ? host.Quit()
                     : interpreter.Stopped()          ? Ending::Stop
                                                      : Ending::End;
    bool written = true;
    if (!options.stateFile.empty())
        written = WriteFile(options.stateFile, StateJson(machine) + "\n") && written;
    if (!options.screenshotFile.empty())
        written = WriteFile(options.screenshotFile, EncodePng(machine.Shown().width, machine.Shown().height, PngPixels::Rgb, machine.Shown().rgb.data())) && written;
    const std::vector<std::string> shots = host.Shots(machine);
    for (std::size_t i = 0; i < shots.size(); ++i)
        written = WriteFile(options.shots[i].file, shots[i]) && written;
    if (!options.soundFolder.empty()) {
        const auto& recordings = host.Sound().Recordings();
        for (std::size_t i = 0; i < recordings.size(); ++i)
            written = WriteFile(options.soundFolder + "/" + std::to_string(i) + ".wav", EncodeWav(recordings[i])) && written;
    }
    if (!written) {
        std::cerr << "hsp3.exe: the test mode's files could not be written" << std::endl;
        return 3;
    }
    if (error)
        return 1;
    return host.OutOfTime() ? 4 : machine.exitCode;
}
