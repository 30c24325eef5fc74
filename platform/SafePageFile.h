#pragma once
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

// Replaces the page file `name` directly inside `folder` by `bytes`. The
// page is left alone when the name stands for anything but a missing file
// or a regular, writable file with a single link, or when no file can be
// made in the folder, and whenever not all of the bytes reached the new
// file (a full disk, say). True only when the page was replaced.
bool ReplacePageFile(const std::string& folder, const std::string& name, const std::string& bytes);
