/*
 * Both ways of filling the list keep it free of empty names and repeats and no longer than
 * kCapacity.
 */
#include "RecentFiles.h"

#include <algorithm>

RecentFiles::RecentFiles(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        if (m_entries.size() == kCapacity) break;
        if (entry.empty()) continue;
        if (std::find(m_entries.begin(), m_entries.end(), entry) == m_entries.end())
            m_entries.push_back(entry);
    }
}

void RecentFiles::Add(const std::string& path) {
    if (path.empty()) return;
    // The old place is cleared first, so adding a listed file to a full list only reorders it and
    // drops nothing.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > kCapacity) m_entries.resize(kCapacity);
}
