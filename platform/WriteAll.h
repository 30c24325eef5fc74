#pragma once
#include <string_view>

// Writes every byte to a file or a socket, going on after an interrupted or
// a short write (the next write tells why the last one stopped: no space
// left, the file size limit). A socket whose peer has gone fails with
// EPIPE and never raises SIGPIPE. Answers 0, or the errno of the write
// that failed.
int WriteAll(int fd, std::string_view bytes);
