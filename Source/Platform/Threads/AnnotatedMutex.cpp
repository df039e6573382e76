#include "Platform/Threads/AnnotatedMutex.h"

#include <string>

namespace flplatform {

namespace {

#if FL_DCHECK_IS_ON
[[noreturn]] void Fail(const AnnotatedMutex& mutex, const char* what, const char* file, int line) noexcept {
    const std::string text = std::string("mutex ") + mutex.GetName() + " " + what;
    DCheckFailed(file, line, text.c_str());
}
#endif

}  // namespace

#if FL_DCHECK_IS_ON
bool AnnotatedMutex::HeldByThisThread() const noexcept {
    return m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
}
#endif

void AnnotatedMutex::lock([[maybe_unused]] const char* file, [[maybe_unused]] int line) {
#if FL_DCHECK_IS_ON
    if (HeldByThisThread()) Fail(*this, "locked again by the thread that holds it", file, line);
#endif
    m_mutex.lock();
#if FL_DCHECK_IS_ON
    m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
#endif
}

void AnnotatedMutex::unlock([[maybe_unused]] const char* file, [[maybe_unused]] int line) {
#if FL_DCHECK_IS_ON
    if (!HeldByThisThread()) Fail(*this, "unlocked by a thread that does not hold it", file, line);
    m_holder.store(std::thread::id(), std::memory_order_relaxed);
#endif
    m_mutex.unlock();
}

bool AnnotatedMutex::try_lock([[maybe_unused]] const char* file, [[maybe_unused]] int line) {
#if FL_DCHECK_IS_ON
    if (HeldByThisThread()) Fail(*this, "locked again by the thread that holds it", file, line);
#endif
    if (!m_mutex.try_lock()) return false;
#if FL_DCHECK_IS_ON
    m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
#endif
    return true;
}

void AnnotatedMutex::AssertHeld([[maybe_unused]] const char* file, [[maybe_unused]] int line) const {
#if FL_DCHECK_IS_ON
    if (!HeldByThisThread()) Fail(*this, "is not held by this thread", file, line);
#endif
}

void AnnotatedMutex::AssertNotHeld([[maybe_unused]] const char* file, [[maybe_unused]] int line) const {
#if FL_DCHECK_IS_ON
    if (HeldByThisThread()) Fail(*this, "is held by this thread", file, line);
#endif
}

}  // namespace flplatform
