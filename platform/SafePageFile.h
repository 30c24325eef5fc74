#pragma once
#include <cstdio>
#include <string>

// Page files are overwritten on every navigation, so a page path must never
// lead the write out of the page folder: not through a symbolic link, and
// not through a second hard link to a file elsewhere. Nor may a write block
// on a pipe or touch a device that happens to carry a page's name.

// Whether a writer may open the page file by its path: the file is missing
// (the writer creates it) or is a regular file with a single link.
bool MayWritePageFile(const std::string& path);

// The page file opened for reading and writing, created when missing and
// emptied when present, as fopen's "w+t" would; null when it cannot be
// opened or is no file that MayWritePageFile accepts. Symbolic links are
// never followed, not even one that appears after the check.
std::FILE* OpenPageFile(const std::string& path);
