// Start-up and clicks in real windows (run it inside an X server, such as
// xvfb-run): the program against a bare frame with a web view, both watched
// by the web view probe loaded into them with LD_PRELOAD.
//
//   window_bench PROGRAM BARE PROBE [RUNS] [CLICKS]
//
// Start-up: process start to the first load of the home page, median of RUNS
// starts; floor: the bare program loading a copy of the same home page.
// Clicks: CLICKS clicks on links of the program's pages, each from the
// navigation event to the new page's load; floor: the bare web view going to
// copies of the very pages the clicks showed, without any router.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct ProbeReport {
    bool finished = false;     // the probe saw everything it was asked for
    long long startNs = 0;     // process start to the home page's load
    std::vector<long long> clickNs;
    std::vector<long long> clickBytes;
    long selfKb = 0, treeKb = 0;
};

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    std::string folder;  // working folder
};

ProbeReport Parse(const std::string& output, long long spawnedNs) {
    ProbeReport report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "home") {
            long long at = 0;
            words >> at;
            report.startNs = at - spawnedNs;
        } else if (what == "click") {
            long long took = 0, bytes = 0;
            words >> took >> bytes;
            report.clickNs.push_back(took);
            report.clickBytes.push_back(bytes);
        } else if (what == "memory") {
            words >> report.selfKb >> report.treeKb;
            report.finished = true;
        }
    }
    return report;
}

// Runs the program to its end, at most timeoutSeconds; its standard error
// goes to errorLog.
ProbeReport Run(const Launch& launch, const std::string& errorLog, int timeoutSeconds) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    const long long spawned = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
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
        return {};
    }
    // The web engine's helper processes inherit the pipe and may outlive
    // the program, so the pipe is read without waiting for its end.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    std::string output;
    auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<std::size_t>(n));
    };
    int status = 0;
    for (const long long deadline = spawned + timeoutSeconds * 1000000000LL;;) {
        drain();
        if (waitpid(child, &status, WNOHANG) == child)
            break;
        if (MonotonicNs() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        usleep(2000);
    }
    drain();
    close(out[0]);
    return Parse(output, spawned);
}

long long Median(std::vector<long long> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

void CopyPageSupport(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file() && entry.path().extension() != ".html")
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

void PrintRow(const char* what, double figure, double floor, const char* unit) {
    std::printf("%-34s %10.2f %-3s floor %10.2f %-3s ratio %6.2f\n", what, figure, unit, floor, unit, floor > 0 ? figure / floor : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE PROBE [RUNS] [CLICKS]\n", argv[0]);
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]), bare = fs::absolute(argv[2]), probe = fs::absolute(argv[3]);
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 7;
    const int clicks = argc > 5 ? std::max(1, std::atoi(argv[5])) : 20;
    const fs::path pages = program.parent_path() / "LumoStudioHTML";
    const fs::path work = fs::temp_directory_path() / ("window-bench-" + std::to_string(getpid()));
    const fs::path home = work / "home", barePages = work / "bare", kept = work / "kept";
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
    const std::string errorLog = (work / "stderr.log").native();

    // Each start sees a fresh user: no settings, recent files or running copy.
    const std::map<std::string, std::string> user{
        {"HOME", home.native()}, {"XDG_CONFIG_HOME", (home / "config").native()}, {"XDG_RUNTIME_DIR", home.native()},
        {"LD_PRELOAD", probe.native()}};
    auto withClicks = [&](int n, const char* name, const fs::path& folder) {
        auto environment = user;
        environment["LUMO_PROBE_CLICKS"] = std::to_string(n);
        if (name)
            environment[name] = folder.native();
        return environment;
    };

    std::vector<long long> ours, floors;
    ProbeReport oursLast, bareLast;
    for (int run = 0; run < runs; ++run) {
        oursLast = Run({program.native(), {}, withClicks(0, nullptr, {}), program.parent_path().native()}, errorLog, 60);
        if (!oursLast.finished) {
            std::fprintf(stderr, "the program did not show its home page; see %s\n", errorLog.c_str());
            return 1;
        }
        if (run == 0) {
            CopyPageSupport(pages, barePages);
            fs::copy_file(pages / "index.html", barePages / "index.html", fs::copy_options::overwrite_existing);
        }
        ours.push_back(oursLast.startNs);
        bareLast = Run({bare.native(), {(barePages / "index.html").native()}, withClicks(0, nullptr, {}), work.native()}, errorLog, 60);
        if (!bareLast.finished) {
            std::fprintf(stderr, "the bare web view did not load its page; see %s\n", errorLog.c_str());
            return 1;
        }
        floors.push_back(bareLast.startNs);
    }

    // Rounds of clicks, the program's and the floor's in turn, so that a
    // machine that slows down for a while slows both.
    CopyPageSupport(pages, kept);
    std::vector<long long> oursClicks, bareClicks, clickBytes;
    for (int round = 0; round < runs; ++round) {
        const ProbeReport o = Run({program.native(), {}, withClicks(clicks, "LUMO_PROBE_KEEP", kept), program.parent_path().native()}, errorLog, 120);
        const ProbeReport b = Run({bare.native(), {(barePages / "index.html").native()}, withClicks(clicks, "LUMO_PROBE_PLAYLIST", kept), work.native()}, errorLog, 120);
        if (!o.finished || !b.finished) {
            std::fprintf(stderr, "the clicks did not all load (program %zu, bare %zu of %d); see %s\n", o.clickNs.size(),
                         b.clickNs.size(), clicks, errorLog.c_str());
            return 1;
        }
        oursClicks.insert(oursClicks.end(), o.clickNs.begin(), o.clickNs.end());
        bareClicks.insert(bareClicks.end(), b.clickNs.begin(), b.clickNs.end());
        clickBytes.insert(clickBytes.end(), o.clickBytes.begin(), o.clickBytes.end());
    }

    std::printf("%d starts each, median; %d rounds of %d clicks each, median\n", runs, runs, clicks);
    PrintRow("start-up to home page loaded", Ms(Median(ours)), Ms(Median(floors)), "ms");
    PrintRow("peak memory, program process", static_cast<double>(oursLast.selfKb) / 1024, static_cast<double>(bareLast.selfKb) / 1024, "MB");
    PrintRow("peak memory, with web helpers", static_cast<double>(oursLast.treeKb) / 1024, static_cast<double>(bareLast.treeKb) / 1024, "MB");
    std::printf("(%zu clicks on pages of %lld bytes (median))\n", oursClicks.size(), Median(clickBytes));
    PrintRow("click: navigation to page loaded", Ms(Median(oursClicks)), Ms(Median(bareClicks)), "ms");
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
