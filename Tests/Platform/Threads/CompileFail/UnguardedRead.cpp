// Compiled only by CheckThreadSafetyAnalysis.sh, never by the build: with FL_READ_UNDER_LOCK it reads the
// guarded member under its lock and must compile; without, it reads it bare and clang's thread-safety
// analysis must reject it.
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/ThreadAnnotations.h"

class Counter {
public:
    int Read() {
#if defined(FL_READ_UNDER_LOCK)
        flplatform::MutexLock lock(m_mutex);
#endif
        return m_value;
    }

private:
    flplatform::AnnotatedMutex m_mutex{"Counter"};
    int m_value FL_GUARDED_BY(m_mutex) = 0;
};

int main() {
    Counter counter;
    return counter.Read();
}
