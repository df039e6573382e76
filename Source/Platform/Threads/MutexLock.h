#pragma once

#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

// Holds an AnnotatedMutex for its lifetime (std::lock_guard that the thread-safety analysis follows).
class FL_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(AnnotatedMutex& mutex, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) FL_ACQUIRE(mutex)
        : m_mutex(mutex) {
        m_mutex.lock(file, line);
    }
    ~MutexLock() FL_RELEASE() { m_mutex.unlock(); }

    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    AnnotatedMutex& m_mutex;
};

}  // namespace flplatform
