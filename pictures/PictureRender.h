#pragma once
#include <string>
#include <vector>

#include "PicturePlan.h"

// Where a render finds what it needs. Nothing is written in any of these
// folders: the run goes on in a private folder of its own under tempRoot.
struct RenderTools {
    std::string runtimeProgram;  // hsp3.exe
    std::string gameDataFolder;  // the guided game's data files, read only
    std::string tempRoot;        // where the private folder is made
};

struct RenderResult {
    std::string png;    // the picture file's bytes; empty on failure
    std::string error;  // what went wrong, for the log
};

// The guide's script (lines in code page 932) compiled by our compiler
// library and run by the run-time program in its test mode, without sound,
// once for all the shots of the plan, the shots made the plan's size. The
// private folder, with a copy of the game's data files, is gone again when
// it returns.
RenderResult RenderPicture(const std::vector<std::string>& scriptLines, const PicturePlan& plan, const RenderTools& tools);
