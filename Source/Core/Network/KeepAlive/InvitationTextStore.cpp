#include "Core/Network/KeepAlive/InvitationTextStore.h"

#include <mutex>

namespace flnetwork {

namespace {

std::mutex g_storeMutex;
InvitationTextStore::RemoveFunction g_remove;

}  // namespace

void InvitationTextStore::Remove(int32_t clientId, uint32_t number) {
    RemoveFunction remove;
    {
        std::lock_guard lock(g_storeMutex);
        remove = g_remove;
    }
    if (remove) remove(clientId, number);
}

void InvitationTextStore::SetRemoveImplementation(RemoveFunction remove) {
    std::lock_guard lock(g_storeMutex);
    g_remove = std::move(remove);
}

}  // namespace flnetwork
