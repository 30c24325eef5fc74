#pragma once
#include <optional>
#include <string>

extern const char kPagesNotWrittenText[];

// The user is told once in a run that the guide's pages cannot be written,
// and into which folder: a full disk or a read-only folder fails at every
// click, and the guide goes on all the same with its pages from memory.
class UnwrittenPages {
public:
    // The notice for a page that could not be written into the folder;
    // nothing once the user has been told.
    std::optional<std::string> NoticeFor(const std::string& pageFolder);

private:
    bool m_told = false;
};
