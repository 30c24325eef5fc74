/*
 * Gives a test a folder of its own on disk and reads and writes whole files byte for byte.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the final name over the six X in place, so the pattern must be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumo-router-XXXXXX").native();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // A destructor must not throw, so errors go here.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
