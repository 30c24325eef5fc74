#pragma once
#include <string>

// The folder File > Open starts in: the one of the document open now, else
// the one File New keeps replaced works in (keptWorkFolder); a folder that
// is not there counts as none. Empty when neither is there: the dialog
// then starts where it likes.
std::string OpenStartFolder(const std::string& documentPath, const std::string& keptWorkFolder);
