#pragma once
#include <string>

#include "Preprocessor.h"

// How a compile reads the files a script includes: beside the script, in
// `folder` (empty: the current folder). Scripts written for Windows name
// their files in any case, so a path that is not there as written is looked
// for folder by folder, the case of its ASCII letters ignored. Only a
// regular file of a few hundred megabytes at most is read: a FIFO, a device
// or a folder is no file to include.
IncludeReader IncludesBeside(const std::string& folder);
