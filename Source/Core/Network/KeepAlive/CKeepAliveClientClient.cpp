#include "Core/Network/KeepAlive/CKeepAliveClientClient.h"

#include <mutex>

namespace flnetwork {

namespace {

std::mutex g_clientMutex;
std::shared_ptr<CKeepAliveClientClient> g_client;

}  // namespace

CKeepAliveClientClient::~CKeepAliveClientClient() = default;

void CKeepAliveClientClient::Reconnect() {}

std::shared_ptr<CKeepAliveClientClient> GetKeepAliveClient() {
    std::lock_guard lock(g_clientMutex);
    return g_client;
}

void SetKeepAliveClient(std::shared_ptr<CKeepAliveClientClient> client) {
    std::lock_guard lock(g_clientMutex);
    g_client = std::move(client);
}

}  // namespace flnetwork
