#pragma once

#include <memory>
#include <vector>

#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flprocessconnector {

// The network side's end of the intra-process channel: joins each client connector of the user-interface
// side to a server-side connector of its own, made with the server's event function, and keeps those in
// the order they were joined until Remove or StopAll. Any thread.
class IntraProcessConnectorServer {
public:
    // The event function is copied into every server-side connector.
    explicit IntraProcessConnectorServer(ProcessConnector::EventFunction eventFunction);
    IntraProcessConnectorServer(const IntraProcessConnectorServer&) = delete;
    IntraProcessConnectorServer& operator=(const IntraProcessConnectorServer&) = delete;
    ~IntraProcessConnectorServer();

    // Creates the server-side connector, makes it and `client` each other's peer and appends it to the
    // list; raises no event. Returns the server-side connector. Throws std::invalid_argument without a
    // client.
    std::shared_ptr<IntraProcessConnector> Connect(const std::shared_ptr<IntraProcessConnector>& client);
    // Stops every listed connector, last joined first, and empties the list.
    void StopAll();
    // Removes every entry that is `connector`.
    void Remove(const std::shared_ptr<ProcessConnector>& connector);
    // A copy of the list.
    std::vector<std::shared_ptr<IntraProcessConnector>> GetConnectors() const;

private:
    const ProcessConnector::EventFunction m_eventFunction;
    mutable flplatform::AnnotatedMutex m_mutex{"IntraProcessConnectorServer"};
    std::vector<std::shared_ptr<IntraProcessConnector>> m_connectors FL_GUARDED_BY(m_mutex);
};

}  // namespace flprocessconnector
