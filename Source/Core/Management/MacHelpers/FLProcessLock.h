#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/Files/FileDescriptor.h"

namespace flmachelpers {

// A named lock file that lets one instance of a process run, per user or machine-wide. The lock is an
// advisory lock on the open file; the file is deleted when a held lock is released. Lock files are opened
// without following symbolic links and without truncation; the machine-wide file gets mode 0666 (users
// share it), a per-user file 0600 in the private folder "<home>/Library/Caches/Cleanup At Startup".
class FLProcessLock {
public:
    enum Scope { Global = 0, User = 1 };

    // Locks named by the branding's process-lock name, taken at once.
    static std::unique_ptr<FLProcessLock> globalLock();
    static std::unique_ptr<FLProcessLock> userLock();
    // The same with a given name.
    static std::unique_ptr<FLProcessLock> globalLockForName(const std::string& name);
    static std::unique_ptr<FLProcessLock> userLockForName(const std::string& name);

    FLProcessLock(int scope, const std::string& name, bool lockImmediately);
    ~FLProcessLock();

    FLProcessLock(const FLProcessLock&) = delete;
    FLProcessLock& operator=(const FLProcessLock&) = delete;

    // The folder of per-user lock files.
    static std::string userLockPath();

    // Takes the lock; with another holder the lock stays not held and the file stays open until unlock.
    void lock();
    // Releases a held lock (deleting its file) and closes the file.
    void unlock();

    bool isLocked() const { return m_locked.load(); }
    // The full path of the lock file.
    std::string lockName() const;

private:
    mutable std::mutex m_mutex;
    std::string m_lockName;
    flplatform::FileDescriptor m_lockFile;
    std::atomic<bool> m_locked{false};
    int m_scope;
};

}  // namespace flmachelpers
