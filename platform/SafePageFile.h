#pragma once
#include <cstdio>
#include <functional>
#include <string>

// Page files are overwritten on every navigation, so a page must never lead
// the write out of the page folder: not through a symbolic link, and not
// through a second hard link to a file elsewhere. Nor may a write block on a
// pipe or touch a device that happens to carry a page's name.
//
// A page is therefore never opened by its name. It is written into a fresh
// file of its own in the page folder, which then takes the page's name in
// one step: whatever stands under that name by then is replaced, never
// written through, and a page that could not be written whole leaves the
// old one as it was and nothing half written.

// Replaces the page file `name` directly inside `folder` by what `write`
// puts into the open file it is given (it must not close it). The page is
// left alone, and `write` is not called, when the name stands for anything
// but a missing file or a regular, writable file with a single link, or
// when no file can be made in the folder. The page is replaced only when
// `write` returns true and everything it wrote reached the file; the result
// tells whether it was.
bool ReplacePageFile(const std::string& folder, const std::string& name, const std::function<bool(std::FILE*)>& write);
