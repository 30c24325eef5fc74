#pragma once
#include <memory>
#include <string>
#include <vector>

class wxFileConfig;
class RecentFiles;

// The program's settings file for this user (SettingsLocation.h), in
// ~/.config/lumostudio unless the environment says otherwise; all it
// holds is the list of recent files, kept as the desktop's settings of the
// program, section "Recent File List", entries File1 to File4.
class Settings {
public:
    // Reads the file named by the environment; a missing or unreadable
    // file reads as empty settings.
    Settings();
    explicit Settings(const std::string& filePath);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    const std::string& FilePath() const { return m_filePath; }

    std::vector<std::string> LoadRecentFiles() const;
    // Replaces the stored list and writes the file at once, so that the
    // list survives a run that does not end normally.
    void SaveRecentFiles(const RecentFiles& recent);

private:
    std::string m_filePath;
    std::unique_ptr<wxFileConfig> m_config;
};
