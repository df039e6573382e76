#pragma once

#include <memory>
#include <mutex>

#include "Core/InterProcess/Network/IIntraIpcConnectionHandler.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flnetwork {

// Serves the intra-process connections: Start makes a new connector server with the hub's event function
// (replacing an earlier one); the in-process user-interface side joins through GetServer. Any thread.
class IntraIpcConnectionHandler : public IIntraIpcConnectionHandler,
                                  public std::enable_shared_from_this<IntraIpcConnectionHandler> {
public:
    static std::shared_ptr<IntraIpcConnectionHandler> Create();

    void Start(const EventFunction& eventFunction) override;
    void Stop() override;
    std::vector<Connection> GetConnections() override;
    void RemoveConnection(const Connection& connection) override;
    std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> GetServer() override;

private:
    IntraIpcConnectionHandler() = default;

    flplatform::AnnotatedMutex m_mutex{"IntraIpcConnectionHandler"};
    std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> m_server FL_GUARDED_BY(m_mutex);
};

}  // namespace flnetwork
