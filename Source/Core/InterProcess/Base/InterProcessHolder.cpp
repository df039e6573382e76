#include "Core/InterProcess/Base/InterProcessHolder.h"

#include <mutex>
#include <utility>

namespace flinterprocessbase {

namespace {

std::mutex g_mutex;
std::shared_ptr<IInterProcessBase> g_interProcess;

}  // namespace

std::shared_ptr<IInterProcessBase> InterProcessHolder::Get() {
    std::lock_guard lock(g_mutex);
    return g_interProcess;
}

void InterProcessHolder::Set(std::shared_ptr<IInterProcessBase> interProcess) {
    std::shared_ptr<IInterProcessBase> previous;
    {
        std::lock_guard lock(g_mutex);
        previous = std::exchange(g_interProcess, std::move(interProcess));
    }
    // The previous object may be destroyed here, outside the lock, in case its destructor uses the holder.
}

void InterProcessHolder::ResetForTests() { Set(nullptr); }

}  // namespace flinterprocessbase
