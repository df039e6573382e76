#include "Application/History/SessionHistoryManagerInstance.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::shared_ptr<flgui::CConnectionHistoryManager> g_instance;
bool g_created = false;

}  // namespace

std::shared_ptr<flgui::CConnectionHistoryManager> GetOrCreateSessionHistoryManager(
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListA,
    std::weak_ptr<flguibackend::IMostRecentlyUsedList> recentListB,
    const std::shared_ptr<flsessionmanagement::ISessionManager>& sessionManager) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_created) {
        // Published only when everything succeeded: a throw leaves the process as it was.
        auto manager = std::make_shared<flgui::CConnectionHistoryManager>(std::move(recentListA),
                                                                          std::move(recentListB));
        if (sessionManager) {
            manager->RegisterForIncomingSessions(*sessionManager);
            manager->RegisterForOutgoingSessions(*sessionManager);
        }
        g_instance = std::move(manager);
        g_created = true;
    }
    return g_instance;
}

std::shared_ptr<flgui::CConnectionHistoryManager> GetSessionHistoryManager() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_instance;
}

void ReleaseSessionHistoryManager() { ResetSessionHistoryManagerForTests(); }

void ResetSessionHistoryManagerForTests() {
    std::shared_ptr<flgui::CConnectionHistoryManager> old;
    std::lock_guard<std::mutex> lock(g_mutex);
    old = std::move(g_instance);
    g_created = false;
}
