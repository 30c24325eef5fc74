#pragma once
#include <optional>
#include <string>

// A stand-alone program is the run-time program with an object appended
// and a trailer after it: the object's length as 8 bytes, little-endian,
// then the 8 bytes "LHSPEXE1". Started, the run-time program finds the
// trailer at its own end and runs the object it holds.
inline constexpr char kStandaloneMark[] = "LHSPEXE1";

std::string AppendObject(const std::string& runtimeBytes, const std::string& objectBytes);

// The object appended to an executable's bytes, or nothing.
std::optional<std::string> AppendedObject(const std::string& executableBytes);

// The executable file's appended object, read from its end.
std::optional<std::string> ReadAppendedObject(const std::string& executablePath);

// Writes outputPath, executable by everyone, made of the run-time program at
// runtimePath (without any object it already carries) and the object file
// at objectPath. False, and no output left behind, when a file cannot be
// read or written.
bool MakeStandaloneExecutable(const std::string& runtimePath, const std::string& objectPath, const std::string& outputPath);
