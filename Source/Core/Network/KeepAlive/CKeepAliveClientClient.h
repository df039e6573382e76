#pragma once

#include <memory>

namespace flnetwork {

// The process-wide client of the keep-alive connection to the infrastructure, as far as the inter-process
// hub uses it. The keep-alive connection is not built yet: this base does nothing, and the process-wide
// instance is whatever was installed with SetKeepAliveClient (none by default).
class CKeepAliveClientClient {
public:
    CKeepAliveClientClient() = default;
    CKeepAliveClientClient(const CKeepAliveClientClient&) = delete;
    CKeepAliveClientClient& operator=(const CKeepAliveClientClient&) = delete;
    virtual ~CKeepAliveClientClient();

    // Drops the keep-alive connection and connects again.
    virtual void Reconnect();
};

// The process-wide keep-alive client; empty when none is running.
std::shared_ptr<CKeepAliveClientClient> GetKeepAliveClient();
// Installs the process-wide keep-alive client (empty removes it).
void SetKeepAliveClient(std::shared_ptr<CKeepAliveClientClient> client);

}  // namespace flnetwork
