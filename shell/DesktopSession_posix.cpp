/*
 * Ties a run to its desktop: the runtime folder, user id and working folder give an optional
 * address, without which handing over and listening quietly do nothing.
 */
#include "DesktopSession.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "FullPath.h"

namespace {

std::string CurrentFolder() {
    // The error code overload reports failure without throwing; the caller then gets an empty
    // folder.
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::current_path(failed);
    return failed ? std::string() : folder.string();
}

}  // namespace

// m_settings is declared before m_recent, so it is ready when the list loads.
DesktopSession::DesktopSession(const std::string& userDir)
    : m_address(InstanceAddressFor(std::getenv("XDG_RUNTIME_DIR"), ::getuid(), userDir)),
      m_recent(m_settings.LoadRecentFiles()) {}

DesktopSession::~DesktopSession() = default;

bool DesktopSession::HandOver(const std::string& fileName) {
    return m_address && HandOverFile(*m_address, FullPath(fileName, CurrentFolder()));
}

void DesktopSession::Listen(InstanceListener::FileHandler open) {
    // A second call keeps the first listener.
    if (m_address && !m_listener) m_listener = InstanceListener::Start(*m_address, std::move(open));
}

void DesktopSession::NoteOpened(const std::string& fullPath) {
    m_recent.Add(fullPath);
    m_settings.SaveRecentFiles(m_recent);
}
