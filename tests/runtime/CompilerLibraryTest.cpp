// The whole road of "compile and run": the compiler library compiles the
// guided game and starts hsp3.exe on its object, as the bridge has it do.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "GuidedGame.h"
#include "Json.h"
#include "RuntimeProcess.h"

namespace fs = std::filesystem;

namespace {

using EntryPoint = std::int32_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

std::intptr_t Text(const std::string& s) { return reinterpret_cast<std::intptr_t>(s.c_str()); }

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
    EXPECT_EQ(entry("hsc3_run")(Text(command), 0, 0, 0), 0);
    fs::current_path(before);
    dlclose(library);

    // hsc3_run does not wait; the program writes its state when it ends.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(dir / "state.json") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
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
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists("state.json") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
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
