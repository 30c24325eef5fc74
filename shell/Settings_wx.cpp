#include "Settings.h"

#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/sstream.h>

#include "DurableFile.h"
#include "RecentFiles.h"
#include "SettingsLocation.h"

namespace {

const char kRecentSection[] = "/Recent File List";

wxString RecentKey(std::size_t index) { return wxString::Format("File%zu", index + 1); }

}  // namespace

namespace {

// The file named by the environment, with the settings of the old folder
// moved into it the first time.
std::string UsersSettingsFile() {
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string path = SettingsFilePath(xdgConfigHome, home);
    MoveOldSettings(OldSettingsFilePath(xdgConfigHome, home), path);
    return path;
}

}  // namespace

Settings::Settings() : Settings(UsersSettingsFile()) {}

Settings::Settings(const std::string& filePath) : m_filePath(filePath) {
    if (filePath.empty()) {
        // No home folder: settings live for this run only.
        wxStringInputStream nothing(wxString{});
        m_config = std::make_unique<wxFileConfig>(nothing);
    } else {
        m_config = std::make_unique<wxFileConfig>(wxString::FromUTF8(kSettingsApplication),
                                                  wxString::FromUTF8(kSettingsFolder), wxString::FromUTF8(filePath),
                                                  wxString(), wxCONFIG_USE_LOCAL_FILE);
    }
    // The recent files say what the user worked on: for the user's eyes only.
    m_config->SetUmask(0077);
    // Written when the list changes, never behind the program's back at exit.
    m_config->DisableAutoSave();
}

Settings::~Settings() = default;

std::vector<std::string> Settings::LoadRecentFiles() const {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < RecentFiles::kCapacity; ++i) {
        wxString value;
        if (m_config->Read(wxString(kRecentSection) + "/" + RecentKey(i), &value))
            entries.push_back(value.utf8_string());
    }
    return entries;
}

void Settings::SaveRecentFiles(const RecentFiles& recent) {
    if (m_filePath.empty()) return;
    m_config->DeleteGroup(kRecentSection);
    const std::vector<std::string>& entries = recent.Entries();
    std::size_t stored = 0;
    for (const std::string& entry : entries) {
        // The settings file is UTF-8 text; a file name whose bytes are no
        // UTF-8 cannot be kept in it and is left out rather than mangled.
        const wxString value = wxString::FromUTF8(entry);
        if (value.empty()) continue;
        m_config->Write(wxString(kRecentSection) + "/" + RecentKey(stored++), value);
    }
    wxFileName::Mkdir(wxFileName(wxString::FromUTF8(m_filePath)).GetPath(), 0700, wxPATH_MKDIR_FULL);
    // Replaced whole and flushed to the disk, so that a power cut leaves the
    // old list or the new one.
    wxStringOutputStream text;
    if (m_config->Save(text, wxConvUTF8)) ReplaceFileDurably(m_filePath, text.GetString().utf8_string(), 0600);
}
