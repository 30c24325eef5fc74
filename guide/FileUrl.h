#pragma once
#include <optional>
#include <string>
#include <string_view>

// The local path that a file URL of this machine names ("file:///..." or
// "file://localhost/..."), percent-decoded, without its query or fragment.
// Nothing for any other URL, for a malformed escape, for a zero byte and for
// an escape that decodes to '/' or to a zero byte: a file name cannot hold
// either, so such a URL names no file.
std::optional<std::string> LocalPathOfFileUrl(std::string_view url);

// The file URL of an absolute local path, with every byte outside the
// unreserved characters and '/' percent-encoded.
std::string FileUrlOfLocalPath(std::string_view path);
