// F5 and F7 in the real window on the guided game's work (run it inside an
// X server, such as xvfb-run):
//
//   key_bench PROGRAM RUNTIME KEY_PROBE FRAME_PROBE [RUNS]
//
// F5: the key to the game's first frame painted in its window; floor: the
// run-time started on the object that F5 compiled, to its first frame.
// F7: the key to the check's answer shown (status text or box). Each the
// median of RUNS, the program started afresh with the script for each.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Cp932Text.h"
#include "GuidedGame.h"
#include "SimulatedUser.h"
#include "WorkDocument.h"

namespace fs = std::filesystem;

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string folder;  // working folder
};

// The times the probes printed, by their words, and when the program started.
struct Heard {
    long long spawnedNs = 0;
    std::map<std::string, long long> at;
};

// Runs the program until a probe prints `until`, at most timeoutSeconds, and
// then ends it with everything it started: the game, the web helpers.
Heard RunUntil(const Launch& launch, const std::string& until, const std::string& errorLog, int timeoutSeconds) {
    Heard heard;
    int out[2];
    if (pipe(out) != 0)
        return heard;
    heard.spawnedNs = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const int err = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : launch.environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (chdir(launch.folder.c_str()) != 0)
            _exit(126);
        std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
        for (const std::string& a : launch.arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(launch.program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    if (child < 0) {
        close(out[0]);
        return heard;
    }
    setpgid(child, child);
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string output;
    const long long deadline = heard.spawnedNs + timeoutSeconds * 1000000000LL;
    while (heard.at.count(until) == 0 && MonotonicNs() < deadline) {
        char buffer[4096];
        bool more = false;
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(n));
            more = true;
        }
        for (std::size_t end; (end = output.find('\n')) != std::string::npos; output.erase(0, end + 1)) {
            std::istringstream words(output.substr(0, end));
            std::string word;
            long long ns = 0;
            if (words >> word >> ns)
                heard.at[word] = ns;
        }
        if (!more)
            usleep(500);
    }
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(out[0]);
    return heard;
}

long long Median(std::vector<long long> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PROGRAM RUNTIME KEY_PROBE FRAME_PROBE [RUNS]\n", argv[0]);
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]), runtime = fs::absolute(argv[2]);
    const fs::path keyProbe = fs::absolute(argv[3]), frameProbe = fs::absolute(argv[4]);
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 7;
    const fs::path work = fs::temp_directory_path() / ("key-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string errorLog = (work / "stderr.log").native();
    // The work the guide led to: its steps and the script they wrote, so
    // that the check compares the whole script.
    const SimulatedUser user = GuidedGameUser();
    Work game;
    game.steps.assign(user.State().History().begin(), user.State().History().end());
    game.script = Cp932ToUtf8(user.ScriptText()).value_or(std::string());
    const fs::path script = work / "game.lmst";
    std::ofstream(script, std::ios::binary) << EncodeWork(game);

    // Each start sees a fresh user: no settings, recent files, kept work or
    // running copy.
    int starts = 0;
    auto program_with = [&](const std::string& key) {
        const fs::path home = work / ("home" + std::to_string(starts++));
        fs::create_directories(home);
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
        return Launch{program.native(),
                      {script.native()},
                      {{"HOME", home.native()},
                       {"XDG_CONFIG_HOME", (home / "config").native()},
                       {"XDG_RUNTIME_DIR", home.native()},
                       {"LD_PRELOAD", keyProbe.native()},
                       {"LUMO_KEY_PROBE_KEY", key},
                       {"LUMO_KEY_PROBE_CHILD", key == "F5" ? frameProbe.native() : ""}},
                      program.parent_path().native()};
    };

    std::vector<long long> f5, f5Floor, f7;
    for (int run = 0; run < runs; ++run) {
        const Heard ours = RunUntil(program_with("F5"), "frame", errorLog, 120);
        if (!ours.at.count("key") || !ours.at.count("frame")) {
            std::fprintf(stderr, "F5 showed no frame of the game; see %s\n", errorLog.c_str());
            return 1;
        }
        f5.push_back(ours.at.at("frame") - ours.at.at("key"));
        // The object F5 left in the program's folder, where its game ran.
        const Heard bare = RunUntil({runtime.native(), {"obj"}, {{"LD_PRELOAD", frameProbe.native()}}, program.parent_path().native()},
                                    "frame", errorLog, 60);
        if (!bare.at.count("frame")) {
            std::fprintf(stderr, "the run-time showed no frame of the compiled game; see %s\n", errorLog.c_str());
            return 1;
        }
        f5Floor.push_back(bare.at.at("frame") - bare.spawnedNs);
        const Heard check = RunUntil(program_with("F7"), "answer", errorLog, 120);
        if (!check.at.count("key") || !check.at.count("answer")) {
            std::fprintf(stderr, "F7 showed no answer; see %s\n", errorLog.c_str());
            return 1;
        }
        f7.push_back(check.at.at("answer") - check.at.at("key"));
    }
    std::printf("%d starts each, median\n", runs);
    std::printf("%-34s %10.2f %-3s floor %10.2f %-3s ratio %6.2f\n", "F5: key to the game's first frame", Ms(Median(f5)),
                "ms", Ms(Median(f5Floor)), "ms", Ms(Median(f5)) / Ms(Median(f5Floor)));
    std::printf("%-34s %10.2f %-3s\n", "F7: key to the answer shown", Ms(Median(f7)), "ms");
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
