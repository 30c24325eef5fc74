#pragma once
#include <string>

// Where a run keeps its work a moment after every change, so that a crash
// or a power cut loses next to nothing. The file and the lock that makes it
// this run's own are the system's business; the session only writes to it.
class RecoveryStore {
public:
    virtual ~RecoveryStore() = default;
    virtual const std::string& Path() const = 0;
    // Replaces the file whole, and its addendum goes (see WorkAddendum.h).
    // 0, or the errno of the failed write; the old content then stays.
    virtual int Write(const std::string& bytes) = 0;
    // Replaces the addendum beside the file, which stays as it is; 0 or the
    // errno, as Write.
    virtual int WriteAddendum(const std::string& bytes) = 0;
    // Removes the file and its addendum, which then hold nothing to come
    // back to.
    virtual void Remove() = 0;
};
