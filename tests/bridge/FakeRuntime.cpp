// Stands in for the run-time program: notes how it was started, in the file
// "started.txt" of its current folder, one line per item: its own path, its
// arguments, the current folder, and whether its first argument is an object;
// and its number and its parent's in "pid". Arguments "--end HOW" after the
// object choose how it ends: "segv", "abort" and "kill" by that signal,
// "exit:N" with code N, "report" as the run-time program ends on a fault of
// the script, "hang" never, not even when asked to close.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Appears whole or not at all for the test that waits for it.
void WriteWhole(const std::string& name, const std::string& text) {
    std::ofstream(name + ".part", std::ios::binary) << text;
    std::rename((name + ".part").c_str(), name.c_str());
}

[[noreturn]] void DieOf(int which) {
    // No core, and no handler of a sanitizer that would exit in its place.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    signal(which, SIG_DFL);
    raise(which);
    std::_Exit(120);
}

int End(const std::string& how, const std::string& objectFile) {
    if (how == "segv")
        DieOf(SIGSEGV);
    if (how == "abort")
        DieOf(SIGABRT);
    if (how == "kill")
        DieOf(SIGKILL);
    if (how.rfind("exit:", 0) == 0)
        return std::atoi(how.c_str() + 5);
    if (how == "report") {
        // "0で除算しました" in code page 932.
        WriteWhole(objectFile + ".err", "Default.hsp(4) : error : 0\x82\xc5\x8f\x9c\x8eZ\x82\xb5\x82\xdc\x82\xb5\x82\xbd\r\n");
        return 1;
    }
    if (how == "freeze") {
        if (const char* beat = std::getenv("LUMO_BEAT_FD"))
            (void)!write(std::atoi(beat), "b", 1);
    }
    if (how == "hang" || how == "freeze") {
        signal(SIGTERM, SIG_IGN);
        for (;;)
            pause();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string object;
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        object.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder))
        folder[0] = '\0';
    std::string note;
    for (int i = 0; i < argc; ++i)
        note += std::string(argv[i]) + "\n";
    note += std::string(folder) + "\n" + (object.compare(0, 4, "LHSO") == 0 ? "object" : "no object") + "\n";
    WriteWhole("started.txt", note);
    WriteWhole("pid", std::to_string(getpid()) + " " + std::to_string(getppid()) + "\n");
    if (argc > 3 && std::string(argv[2]) == "--end")
        return End(argv[3], argv[1]);
    std::string how;
    std::ifstream("end-how") >> how;
    return how.empty() ? 0 : End(how, argc > 1 ? argv[1] : "obj");
}
