#pragma once

#include <cstdint>
#include <memory>

#include "Core/InterProcess/Network/ITcpIpcConnectionHandler.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flprocessconnector {
class AcceptServer;
}

namespace flsettings {
class ISettings;
}

namespace flnetwork {

// Serves the processes that connect over the stream channel: Start picks the port from "IPC_Port_Service"
// and the network mode and opens an accept server there, moving on to the next port while one is taken.
// Any thread.
class TcpIpcConnectionHandler : public ITcpIpcConnectionHandler,
                                public std::enable_shared_from_this<TcpIpcConnectionHandler> {
public:
    static constexpr uint16_t DefaultBasePort = 5939;
    // Ports above this would leave no room for the offset of the modes other than 1.
    static constexpr uint16_t HighestPort = 65434;
    static constexpr uint16_t ModeOffset = 100;
    static constexpr int MaxAttempts = 100;

    static std::shared_ptr<TcpIpcConnectionHandler> Create(std::shared_ptr<flsettings::ISettings> settings,
                                                           int networkMode);
    ~TcpIpcConnectionHandler() override;

    // The port a start in `networkMode` tries first for the stored "IPC_Port_Service" value: in mode 1 the
    // value itself, otherwise the value plus 100, each replaced by its default (5939, 6039) when outside
    // 5939..65434.
    static uint16_t ChoosePort(int32_t servicePort, int networkMode);

    // Starting again first stops the accept server of the earlier start.
    void Start(const EventFunction& eventFunction) override;
    // Stops accepting; the connections made so far stay listed.
    void Stop() override;
    std::vector<Connection> GetConnections() override;
    void RemoveConnection(const Connection& connection) override;
    uint16_t GetPort() override;

protected:
    TcpIpcConnectionHandler(std::shared_ptr<flsettings::ISettings> settings, int networkMode);

    // Opens the accept server on `port` or, while a port is in use or not permitted, on the following ones
    // (at most 100 attempts in all). On success the server and its port are kept.
    void StartAcceptServer(uint16_t port, const EventFunction& eventFunction);

    const std::shared_ptr<flsettings::ISettings>& Settings() const { return m_settings; }

private:
    const std::shared_ptr<flsettings::ISettings> m_settings;
    const int m_networkMode;
    flplatform::AnnotatedMutex m_mutex{"TcpIpcConnectionHandler"};
    std::shared_ptr<flprocessconnector::AcceptServer> m_acceptServer FL_GUARDED_BY(m_mutex);
    uint16_t m_port FL_GUARDED_BY(m_mutex) = 0;
};

}  // namespace flnetwork
