#pragma once
#include <optional>
#include <string>

// The bytes a page file holds for a UTF-8 page text: code page 932, as the
// page head declares, and every line end stored as CR LF on every system.
// A CR LF already in the text stays one line end. Nothing when the text
// holds a character that code page 932 cannot store.
std::optional<std::string> EncodePageText(const std::string& utf8);
