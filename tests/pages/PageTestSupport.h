#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "GuideState.h"
#include "GuidePageTable.h"

namespace pagetest {

// A fresh folder under the system's temporary folder, removed with its files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);

// What a page file must hold for a body given as readable UTF-8 text with
// "\n" line feeds: the frame around it, in code page 932 with CR LF. Kept
// apart from the writers' own encoding on purpose.
std::string ExpectedPageBytes(const std::string& bodyUtf8);

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// Records a step as the router does, with the mode and line count of its
// page's row; a negative object means the newest one.
void Record(GuideState& state, StepType type, std::int32_t object = -1);

// Start, template, home, then `count` objects added and displayed: objects
// 0 to count-1 in use, none with a feature, the home page last.
GuideState StateWithObjects(std::int32_t count);

// Writes the page of the step to the path the way the router does: the
// file is replaced only by a page written whole.
bool CallWriter(StepType step, const std::string& path, std::int32_t n, const GuideState& state);

}  // namespace pagetest
