#pragma once

#include <string>

namespace flplatform {

// An exclusive advisory lock (flock) on a lock file, held from construction until destruction. The lock
// file is created with mode 0600 when missing and is left in place. Processes that take the same lock file
// wait for each other; threads of one process must not rely on it (use a mutex as well).
class FileLock {
public:
    // Waits for the lock. IsLocked tells whether it was taken.
    explicit FileLock(const std::string& lockFilePath);
    ~FileLock();

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsLocked() const noexcept { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

}  // namespace flplatform
