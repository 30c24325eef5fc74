#pragma once
#include <memory>
#include <optional>
#include <string>

#include "RecentFiles.h"
#include "Settings.h"
#include "SingleInstance.h"

// What a run of the program shares with the desktop: the recent files kept
// in the user's settings, and the way by which later starts that work in
// the same folder hand their files to this one.
class DesktopSession {
public:
    // `userDir` is the folder the running program writes in; it tells runs
    // that work in different folders apart.
    explicit DesktopSession(const std::string& userDir);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // A start with a file: true when a copy already running took the file,
    // named from this start's current folder, so that this start ends.
    bool HandOver(const std::string& fileName);
    // Listens for later starts; each file they hand over goes to `open` on
    // a thread of the listener's. Does nothing when another copy listens.
    void Listen(InstanceListener::FileHandler open);
    // A document was opened with the file: it heads the recent list, which
    // is written at once.
    void NoteOpened(const std::string& fullPath);

    const RecentFiles& Recent() const { return m_recent; }

private:
    std::optional<InstanceAddress> m_address;
    Settings m_settings;
    RecentFiles m_recent;
    std::unique_ptr<InstanceListener> m_listener;
};
