#include "Application/VoIPControl/SendClientFeatureState.h"

#include <mutex>
#include <utility>

namespace flmultimedia {

namespace {

std::mutex g_mutex;
std::shared_ptr<IClientFeatureStateSender> g_sender;

}  // namespace

void SetClientFeatureStateSender(std::shared_ptr<IClientFeatureStateSender> sender) {
    std::shared_ptr<IClientFeatureStateSender> previous;
    {
        std::lock_guard lock(g_mutex);
        previous = std::exchange(g_sender, std::move(sender));
    }
}

std::shared_ptr<IClientFeatureStateSender> GetClientFeatureStateSender() {
    std::lock_guard lock(g_mutex);
    return g_sender;
}

}  // namespace flmultimedia

void SendClientFeatureState(bool includeHideFlag) {
    // Called outside the lock: the sender may install another one.
    if (const auto sender = flmultimedia::GetClientFeatureStateSender())
        sender->SendClientFeatureState(includeHideFlag);
}
