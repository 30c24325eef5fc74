#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FileLock.h"
#include "RecoveryStore.h"

// A recovery file that no running program owns, held for this run through
// its lock while a start or the list of restorable work looks at it, and let
// go when dropped.
struct UnownedRecovery {
    std::string path;
    std::string bytes;
    // The work it holds with its addendum (see WorkAddendum.h). Past the
    // size a work may have: not read, and told rather than restored.
    bool tooLarge = false;
    std::int64_t written = 0;  // the last write of either, in seconds since 1970
    std::unique_ptr<FileLock> lock;
};

// The recovery file this run keeps its work in, in the recovery folder. A
// running program owns its file through a lock beside it, so two programs
// never write each other's; a program that ended, however it ended, owns
// nothing, and a later start takes its file over.
class RecoveryFile : public RecoveryStore {
public:
    // Every recovery file in the folder that no running program owns, the
    // latest written first, held and read; the folder is made when missing.
    static std::vector<UnownedRecovery> Unowned(const std::string& folder);
    // Takes a file found so over as this run's own.
    static std::unique_ptr<RecoveryFile> TakeOver(const std::string& folder, UnownedRecovery found);
    // A new file of this run's own, written only once there is work to keep.
    static std::unique_ptr<RecoveryFile> Fresh(const std::string& folder);
    // Removes a file found so, with its lock.
    static void Discard(UnownedRecovery found);
    // Takes over the most recently written recovery file that no running
    // program owns, and reads it into `bytes`; `found` tells whether there
    // was one. Without one, or with `takeOver` false, a fresh file.
    static std::unique_ptr<RecoveryFile> Open(const std::string& folder, bool takeOver, std::string& bytes,
                                              bool& found);
    // A run that never wrote its file leaves nothing behind.
    ~RecoveryFile() override;
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    const std::string& Path() const override { return m_path; }
    int Write(const std::string& bytes) override;
    int WriteAddendum(const std::string& bytes) override;
    void Remove() override;
    // Moves an unreadable file out of the way, keeping it; the name it now
    // has, or empty when it could not be moved.
    std::string SetAside();

private:
    RecoveryFile(std::string path, std::unique_ptr<FileLock> lock);

    std::string m_path;
    std::unique_ptr<FileLock> m_lock;
};
