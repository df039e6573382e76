#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "Platform/Threads/DCheck.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

// A non-recursive mutex that clang's thread-safety analysis knows (libstdc++'s std::mutex carries no
// capability attributes, so FL_GUARDED_BY needs this one). Lock it with MutexLock or UniqueMutexLock.
//
// With checks on (every build but Release) it records which thread holds it: the holder locking it again
// ends the process naming the mutex instead of hanging, and AssertHeld / AssertNotHeld end it when the
// calling thread is on the wrong side. The name is for those messages; it must outlive the mutex (a
// string literal).
class FL_CAPABILITY("mutex") AnnotatedMutex {
public:
    AnnotatedMutex() noexcept = default;
    explicit AnnotatedMutex(const char* name) noexcept : m_name(name) {}

    AnnotatedMutex(const AnnotatedMutex&) = delete;
    AnnotatedMutex& operator=(const AnnotatedMutex&) = delete;

    // The file and line are the caller's, for the message when a check fails.
    void lock(const char* file = __builtin_FILE(), int line = __builtin_LINE()) FL_ACQUIRE();
    void unlock(const char* file = __builtin_FILE(), int line = __builtin_LINE()) FL_RELEASE();
    bool try_lock(const char* file = __builtin_FILE(), int line = __builtin_LINE()) FL_TRY_ACQUIRE(true);

    // Ends the process unless the calling thread holds the mutex; afterwards the analysis takes it as held
    // (for lambdas run under the lock, such as a condition's predicate).
    void AssertHeld(const char* file = __builtin_FILE(), int line = __builtin_LINE()) const
        FL_ASSERT_CAPABILITY(this);
    // Ends the process when the calling thread holds the mutex: before calling out to code that may call
    // back in.
    void AssertNotHeld(const char* file = __builtin_FILE(), int line = __builtin_LINE()) const
        FL_EXCLUDES(this);

    // The name given, or "unnamed".
    const char* GetName() const noexcept { return m_name != nullptr ? m_name : "unnamed"; }

private:
#if FL_DCHECK_IS_ON
    bool HeldByThisThread() const noexcept;
#endif

    std::mutex m_mutex;
    const char* m_name = nullptr;
#if FL_DCHECK_IS_ON
    // Written only by the holder (its own id on lock, none on unlock); a thread compares it only with its
    // own id, so relaxed order is enough: no thread can see its own id there unless it holds the mutex.
    std::atomic<std::thread::id> m_holder{};
#endif
};

}  // namespace flplatform
