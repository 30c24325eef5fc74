#pragma once
#include <memory>
#include <string>

#include "FileLock.h"
#include "RecoveryStore.h"

// The recovery file this run keeps its work in, in the recovery folder. A
// running program owns its file through a lock beside it, so two programs
// never write each other's; a program that ended, however it ended, owns
// nothing, and a later start takes its file over.
class RecoveryFile : public RecoveryStore {
public:
    // Takes over the most recently written recovery file that no running
    // program owns, and reads it into `bytes`; `found` tells whether there
    // was one. Without one, or with `takeOver` false, a new file of this
    // run's own is named (and written only once there is work to keep).
    static std::unique_ptr<RecoveryFile> Open(const std::string& folder, bool takeOver, std::string& bytes,
                                              bool& found);
    // A run that never wrote its file leaves nothing behind.
    ~RecoveryFile() override;
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    const std::string& Path() const override { return m_path; }
    int Write(const std::string& bytes) override;
    // Moves an unreadable file out of the way, keeping it; the name it now
    // has, or empty when it could not be moved.
    std::string SetAside();

private:
    RecoveryFile(std::string folder, std::string name, std::unique_ptr<FileLock> lock);

    std::string m_folder;
    std::string m_path;
    std::unique_ptr<FileLock> m_lock;
};
