// The whole road of "compile and run": the compiler library compiles the
// guided game and starts hsp3.exe on its object, as the bridge has it do.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GuidedGame.h"
#include "Json.h"
#include "RuntimeProcess.h"
#include "Waiting.h"

namespace fs = std::filesystem;

namespace {

using EntryPoint = std::int32_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

std::intptr_t Text(const std::string& s) { return reinterpret_cast<std::intptr_t>(s.c_str()); }

// hsc3_run does not wait for the game, and leaves this process nothing to
// collect: the game runs under a watcher whose first parent is gone at once,
// and which ends as the game did, once the game's files are written. Made
// the subreaper of what it starts, the test collects the watcher itself.
void AdoptTheGamesWatcher() { ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0); }
bool WaitForTheGameToEnd() {
    return Eventually([] { return waitpid(-1, nullptr, WNOHANG) > 0; });
}

TEST(CompilerLibrary, CompilesTheGuidedGameAndStartsTheRuntimeOnIt) {
    void* library = dlopen(HSPCMP_DLL, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto entry = [&](const char* name) { return reinterpret_cast<EntryPoint>(dlsym(library, name)); };
    for (const char* name : {"hsc_ini", "hsc_refname", "hsc_objname", "hsc_comp", "hsc3_run"})
        ASSERT_NE(entry(name), nullptr) << name;

    const fs::path dir = fs::path(RUNTIME_TEST_DIR) / "library" / "Default";
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteFileBytes(dir / "hsptmp", GuidedGameScript());
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const std::string source = "hsptmp", reference = "Default.hsp", object = "obj";
    EXPECT_EQ(entry("hsc_ini")(0, Text(source), 0, 0), 0);
    EXPECT_EQ(entry("hsc_refname")(0, Text(reference), 0, 0), 0);
    EXPECT_EQ(entry("hsc_objname")(0, Text(object), 0, 0), 0);
    EXPECT_EQ(entry("hsc_comp")(1, 0, 0, 0), 0);
    // The bridge's command line, with the test mode's options after it.
    const std::string command = "\"" + std::string(HSP3_EXE) + "\" obj --frames 30 --keys 0-29:VK_UP --state state.json";
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    AdoptTheGamesWatcher();
    EXPECT_EQ(entry("hsc3_run")(Text(command), 0, 0, 0), 0);
    fs::current_path(before);
    dlclose(library);

    // The program writes its state as it ends.
    ASSERT_TRUE(WaitForTheGameToEnd()) << "the game never ended";
    const Json state = Json::Parse(ReadFileBytes(dir / "state.json"));
    EXPECT_EQ(state["frame"].number, 30);
    ASSERT_EQ(state["characters"].items.size(), 2u);
    EXPECT_DOUBLE_EQ(state["characters"][0]["position"][2].number, -300);
}

// A fault of the game reaches the program that started it through the
// report beside the object, written as the game ends; a run removes the
// report of the game before.
TEST(CompilerLibrary, AFaultOfTheGameIsReportedBesideTheObjectOnceItEnds) {
    void* library = dlopen(HSPCMP_DLL, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto entry = [&](const char* name) { return reinterpret_cast<EntryPoint>(dlsym(library, name)); };
    const fs::path dir = fs::path(RUNTIME_TEST_DIR) / "fault" / "Default";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    AdoptTheGamesWatcher();
    const std::string source = "hsptmp", reference = "Default.hsp", object = "obj";
    const auto run = [&](const std::string& script) {
        WriteFileBytes("hsptmp", script);
        fs::remove("state.json");
        EXPECT_EQ(entry("hsc_ini")(0, Text(source), 0, 0), 0);
        EXPECT_EQ(entry("hsc_refname")(0, Text(reference), 0, 0), 0);
        EXPECT_EQ(entry("hsc_objname")(0, Text(object), 0, 0), 0);
        EXPECT_EQ(entry("hsc_comp")(1, 0, 0, 0), 0);
        const std::string command = "\"" + std::string(HSP3_EXE) + "\" obj --frames 5 --state state.json";
        EXPECT_EQ(entry("hsc3_run")(Text(command), 0, 0, 0), 0);
        EXPECT_TRUE(WaitForTheGameToEnd()) << "the game never ended";
        EXPECT_TRUE(fs::exists("state.json")) << "the game ran its frames";
    };

    run("a = 0\r\n\r\nmes 10 / a\r\n");
    EXPECT_EQ(ReadFileBytes("obj.err"), "Default.hsp(3) : error : 0\x82\xc5\x8f\x9c\x8eZ\x82\xb5\x82\xdc\x82\xb5\x82\xbd\r\n")
        << "0で除算しました, in code page 932";
    EXPECT_FALSE(fs::exists("obj.err.part"));
    run("mes 1\r\n");
    EXPECT_FALSE(fs::exists("obj.err")) << "the sound game found the old report gone";
    fs::current_path(before);
    dlclose(library);
}

// The make command's road: the library compiles the game into start.ax and
// makes hsptmp.exe from it and the run-time program beside the library; the
// made program is copied elsewhere and runs there by itself.
TEST(CompilerLibrary, MakesAnExecutableThatRunsByItselfElsewhere) {
    void* library = dlopen(HSPCMP_DLL, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto entry = [&](const char* name) { return reinterpret_cast<EntryPoint>(dlsym(library, name)); };

    const fs::path dir = fs::path(RUNTIME_TEST_DIR) / "make" / "Default";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    WriteFileBytes(dir / "hsptmp", GuidedGameScript());
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const std::string source = "hsptmp", reference = "Default.hsp", object = "start.ax";
    const std::string dpm = (fs::path(HSP3_EXE).parent_path() / "hsptmp.dpm").string();
    EXPECT_EQ(entry("hsc_ini")(0, Text(source), 0, 0), 0);
    EXPECT_EQ(entry("hsc_refname")(0, Text(reference), 0, 0), 0);
    EXPECT_EQ(entry("hsc_objname")(0, Text(object), 0, 0), 0);
    EXPECT_EQ(entry("hsc_comp")(0, 4, 0, 0), 0);
    EXPECT_EQ(entry("hsc3_make")(0, Text(dpm), 0, 0), 0);
    fs::current_path(before);
    dlclose(library);

    const fs::path elsewhere = dir.parent_path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(dir / "hsptmp.exe", elsewhere / "game");
    fs::remove_all(dir);
    const ProcessResult run = RunIn(elsewhere, (elsewhere / "game").string(), {"--frames", "20", "--keys", "0-19:VK_UP", "--state", "state.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json state = Json::Parse(ReadFileBytes(elsewhere / "state.json"));
    EXPECT_EQ(state["frame"].number, 20);
    EXPECT_EQ(state["title"].text, "Lumo Studio for HSP3");
    ASSERT_EQ(state["characters"].items.size(), 2u);
}

}  // namespace
