// hsp3.exe: our HSP 3 run-time program. Started as "hsp3.exe obj" in the
// folder of the object file; a copy with an object appended runs that.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <utility>

#include "Cp932Text.h"
#include "FaultReport.h"
#include "ModulePath.h"
#include "RegularFile.h"
#include "MemoryLimit.h"
#include "RunOptions.h"
#include "RuntimeError.h"
#include "ScriptSource.h"
#include "Standalone.h"
#include "TestRun.h"
#include "WindowRun.h"

namespace {

std::string CurrentDirectory() {
    std::string buffer(4096, '\0');
    if (!getcwd(buffer.data(), buffer.size()))
        return ".";
    buffer.resize(buffer.find('\0'));
    return Utf8ToCp932(buffer).value_or(buffer);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind(kPathSeparator);
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return Utf8ToCp932(folder).value_or(folder);
}

// An object file is a few megabytes at most; the bound keeps a name such
// as a device's from being read for ever.
constexpr std::size_t kMaxObjectFileBytes = 256u << 20;

std::optional<std::string> ReadFile(const std::string& path) {
    FileBytes file = ReadRegularFile(path, kMaxObjectFileBytes);
    if (file.status != FileRead::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    std::optional<RunOptions> options = ParseRunOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << "hsp3.exe: " << problem << "\n"
                  << "usage: hsp3.exe [object] [--memory-mb N] [--frames N [--max-ms N] [--keys FROM-TO:KEY[+KEY]]... [--mouse FROM-TO:X,Y]... "
                     "[--answer yes|no] [--state FILE] [--screenshot FILE] [--trace FILE] [--sound FOLDER]]"
                  << std::endl;
        return 2;
    }
    LimitMemory(static_cast<std::size_t>(options->memoryMegabytes) << 20);
    auto report = [&](const std::string& text) {
        if (options->testMode)
            std::cerr << text << std::endl;
        else
            ShowStartupProblem(text);
        return 1;
    };

    const std::string self = ExecutablePath();
    std::optional<std::string> bytes = ReadAppendedObject(self);
    const bool standalone = bytes.has_value();
    const std::string fileName = standalone ? std::string("start.ax") : options->objectFile;
    if (!bytes)
        bytes = ReadFile(options->objectFile);
    if (!bytes)
        return report("hsp3.exe: オブジェクトファイル「" + options->objectFile + "」を読み込めません。");
    // The script may change the current folder (chdir); the test mode's
    // files and the fault report stay where the program was started.
    for (std::string* file :
         {&options->stateFile, &options->screenshotFile, &options->traceFile, &options->soundFolder, &options->objectFile})
        if (!file->empty())
            *file = std::filesystem::absolute(*file).string();

    // A fault of a script run from its object file is left beside that file
    // for the program that started this one; a stand-alone program keeps
    // its faults to itself.
    std::optional<RuntimeError> fault;
    std::optional<Program> program;
    std::string scriptName = fileName;
    int code = 1;
    try {
        program = ReadScript(*bytes, fileName);
        if (!program)
            return report("hsp3.exe: 「" + fileName + "」は実行できるオブジェクトファイルではありません。");
        scriptName = program->scriptName;
        const std::string currentDir = CurrentDirectory();
        const std::string programDir = FolderOf(self);
        code = options->testMode ? RunWithoutWindow(*program, *options, currentDir, programDir, fault)
                                 : RunInWindow(*program, currentDir, programDir, fault);
    } catch (const RuntimeError& error) {
        fault = error;
        report(DescribeError(error, scriptName));
    }
    if (fault && !standalone)
        WriteFaultReport(options->objectFile, *fault, scriptName);
    return code;
}
