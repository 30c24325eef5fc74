#pragma once
#include <cstddef>
#include <string>

// The one way a file from outside is read, by the program and by the
// run-time program alike: a document, a recovery file, a game's report, a
// data file a script names. Only a regular file is read, and only up to a
// limit: a folder, a FIFO or a device (which could block or never end) is
// refused before a byte is read, and nothing is thrown.
enum class FileRead { Read, Missing, NotRegular, TooLarge, Unreadable };

struct FileBytes {
    FileRead status = FileRead::Missing;
    // Why it was not read, as an errno: EISDIR for a folder, EINVAL for
    // another file that is not regular, EFBIG past the limit.
    int error = 0;
    std::string bytes;  // the whole file, when Read
};

FileBytes ReadRegularFile(const std::string& path, std::size_t limit);
