#pragma once
#include <string>
#include <string_view>
#include <sys/types.h>

// What the user would miss after a crash or a power cut (the work, the
// settings, the script handed to the compiler) is written by replacing:
// a new file in the same folder, flushed to the disk, renamed over the old
// one, and the folder flushed so that the rename itself is kept. Whenever
// the program or the machine stops, the file holds the old bytes or the new
// ones, never a part of either.

// Replaces the file `path` (a symbolic link: the file it names) by `bytes`.
// `mode` is the new file's permission, before the umask. 0 on success, else
// the errno of the step that failed; then the old file is as it was and no
// temporary file is left.
int ReplaceFileDurably(const std::string& path, std::string_view bytes, mode_t mode = 0666);

// Writes `bytes` as the new file `path`, which must not exist: the file
// appears whole and flushed under its name, or not at all. Unlike a
// replacement it never takes the place of a file another program made
// meanwhile: then EEXIST, and nothing is written. 0 on success, else the
// errno of the step that failed; no temporary file is left.
int CreateFileDurably(const std::string& path, std::string_view bytes, mode_t mode = 0666);

// Reads a whole regular file (see RegularFile.h); 0 on success, else the errno.
int ReadWholeFile(const std::string& path, std::string& bytes);
