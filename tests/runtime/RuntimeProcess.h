/*
 * Runs a program through the shell in a given folder and returns its exit code together with what
 * it wrote. The output goes by way of the files .out and .err, which stay in that folder until the
 * next run there overwrites them. RunIn returns only after the program has ended.
 */
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// hsp3.exe started as a separate program in a folder, the way the compiler
// library starts it, with what it wrote to its outputs.
struct ProcessResult {
    // Stays -1 when the shell itself did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string and no error.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Nothing can be escaped within single quotes, so a quote closes the string, adds \' and opens it
// again: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline ProcessResult RunIn(const std::filesystem::path& folder, const std::string& program, const std::vector<std::string>& args) {
    std::string command = "cd " + Quote(folder.string()) + " && ASAN_OPTIONS=detect_leaks=0 " + Quote(program);
    for (const std::string& a : args)
        command += " " + Quote(a);
    // These names are resolved after the cd, so they land in the folder and not in the caller's
    // directory.
    command += " > .out 2> .err";
    const int status = std::system(command.c_str());
    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFileBytes(folder / ".out");
    result.err = ReadFileBytes(folder / ".err");
    return result;
}
