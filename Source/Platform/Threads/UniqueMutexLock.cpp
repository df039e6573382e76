#include "Platform/Threads/UniqueMutexLock.h"

#include "Platform/Threads/DCheck.h"

namespace flplatform {

UniqueMutexLock::UniqueMutexLock(AnnotatedMutex& mutex, const char* file, int line) : m_mutex(mutex) {
    m_mutex.lock(file, line);
    m_owns = true;
}

UniqueMutexLock::~UniqueMutexLock() {
    if (m_owns) m_mutex.unlock();
}

void UniqueMutexLock::lock(const char* file, int line) {
    if (m_owns) DCheckFailed(file, line, "unique lock locked twice");
    m_mutex.lock(file, line);
    m_owns = true;
}

void UniqueMutexLock::unlock() {
    if (!m_owns) DCheckFailed(__FILE__, __LINE__, "unique lock released while not holding its mutex");
    m_owns = false;
    m_mutex.unlock();
}

}  // namespace flplatform
