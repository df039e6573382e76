#pragma once

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

// Holds an AnnotatedMutex from construction and may release and retake it (std::unique_lock that the
// thread-safety analysis follows). It is a lockable itself, so a std::condition_variable_any waits on it:
// the wait goes through unlock and lock, and the mutex's holder stays right while the thread sleeps. A
// condition's predicate runs with the lock held; one that reads guarded members starts with the mutex's
// AssertHeld(), since the analysis does not see into the wait.
class FL_SCOPED_CAPABILITY UniqueMutexLock {
public:
    explicit UniqueMutexLock(AnnotatedMutex& mutex, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE()) FL_ACQUIRE(mutex);
    ~UniqueMutexLock() FL_RELEASE();

    UniqueMutexLock(const UniqueMutexLock&) = delete;
    UniqueMutexLock& operator=(const UniqueMutexLock&) = delete;

    // Retakes the mutex (it must be released).
    void lock(const char* file = __builtin_FILE(), int line = __builtin_LINE()) FL_ACQUIRE();
    // Releases the mutex (it must be held).
    void unlock() FL_RELEASE();
    bool OwnsLock() const noexcept { return m_owns; }

private:
    AnnotatedMutex& m_mutex;
    bool m_owns = false;
};

}  // namespace flplatform
