#include "Core/InterProcess/Object/IpcRouterClockCreator.h"

#include <mutex>
#include <utility>

namespace flinterprocessbase {

namespace {
std::mutex& CreatorMutex() {
    static std::mutex mutex;
    return mutex;
}
IpcRouterClockCreator::Creator& InstalledCreator() {
    static IpcRouterClockCreator::Creator creator;
    return creator;
}
}  // namespace

void IpcRouterClockCreator::Set(Creator creator) {
    std::lock_guard lock(CreatorMutex());
    InstalledCreator() = std::move(creator);
}

std::shared_ptr<IIpcRouterClock> IpcRouterClockCreator::Create(SendFunction send,
                                                               AvailabilityCheck available) {
    Creator creator;
    {
        std::lock_guard lock(CreatorMutex());
        creator = InstalledCreator();
    }
    if (!creator) return nullptr;
    return creator(std::move(send), std::move(available));
}

void IpcRouterClockCreator::ResetForTests() { Set({}); }

}  // namespace flinterprocessbase
