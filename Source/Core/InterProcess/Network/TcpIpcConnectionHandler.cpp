#include "Core/InterProcess/Network/TcpIpcConnectionHandler.h"

#include <boost/format.hpp>
#include <boost/system/error_code.hpp>
#include <boost/system/system_error.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/ProcessConnector/AcceptServer.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Platform/Threads/MutexLock.h"

namespace flnetwork {

namespace {

// The two bind failures that a following port may not have: another listener there, or a place the
// service may not create its socket in.
bool IsWorthNextPort(const boost::system::error_code& error) {
    return error == boost::system::errc::address_in_use || error == boost::system::errc::permission_denied;
}

}  // namespace

std::shared_ptr<TcpIpcConnectionHandler> TcpIpcConnectionHandler::Create(
    std::shared_ptr<flsettings::ISettings> settings, int networkMode) {
    return std::shared_ptr<TcpIpcConnectionHandler>(
        new TcpIpcConnectionHandler(std::move(settings), networkMode));
}

TcpIpcConnectionHandler::TcpIpcConnectionHandler(std::shared_ptr<flsettings::ISettings> settings,
                                                 int networkMode)
    : m_settings(std::move(settings)), m_networkMode(networkMode) {}

TcpIpcConnectionHandler::~TcpIpcConnectionHandler() = default;

uint16_t TcpIpcConnectionHandler::ChoosePort(int32_t servicePort, int networkMode) {
    const bool plain = networkMode == 1;
    const int64_t candidate = plain ? int64_t{servicePort} : int64_t{servicePort} + ModeOffset;
    const uint16_t fallback = plain ? DefaultBasePort : DefaultBasePort + ModeOffset;
    // Below the base the difference wraps to a large value, so one comparison checks both ends.
    const auto offset = static_cast<uint16_t>(candidate - DefaultBasePort);
    if (offset <= HighestPort - DefaultBasePort) return static_cast<uint16_t>(candidate);
    return fallback;
}

void TcpIpcConnectionHandler::Start(const EventFunction& eventFunction) {
    std::shared_ptr<flprocessconnector::AcceptServer> previous;
    {
        flplatform::MutexLock lock(m_mutex);
        previous = std::move(m_acceptServer);
        m_acceptServer.reset();
        m_port = 0;
    }
    if (previous) previous->Stop();
    const int32_t servicePort =
        m_settings ? m_settings->GetInt(flhelper::SettingsNames::IPC_Port_Service) : 0;
    StartAcceptServer(ChoosePort(servicePort, m_networkMode), eventFunction);
}

void TcpIpcConnectionHandler::StartAcceptServer(uint16_t port, const EventFunction& eventFunction) {
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        try {
            std::shared_ptr<flprocessconnector::AcceptServer> server =
                flprocessconnector::AcceptServer::Create(port, eventFunction, "127.0.0.1");
            {
                flplatform::MutexLock lock(m_mutex);
                m_acceptServer = std::move(server);
                m_port = port;
            }
            FL_LOG_FORMAT(LogLevelInfo, boost::wformat(L"Using IPC-Port %1%") % port);
            return;
        } catch (const boost::system::system_error& error) {
            if (!IsWorthNextPort(error.code())) {
                FL_LOG(LogLevelError, L"TcpIpcConnectionHandler::StartAcceptServer failed: " +
                                          flstd::Utf8ToWide(error.what()));
                return;
            }
            FL_LOG_FORMAT(LogLevelWarning,
                          boost::wformat(L"TcpIpcConnectionHandler::StartAcceptServer(): Port %1% is in use. "
                                         L"Trying next port") %
                              port);
            port = static_cast<uint16_t>(port + 1);
        }
    }
    FL_LOG(LogLevelError, L"TcpIpcConnectionHandler::StartAcceptServer failed, too many retries");
}

void TcpIpcConnectionHandler::Stop() {
    std::shared_ptr<flprocessconnector::AcceptServer> server;
    {
        flplatform::MutexLock lock(m_mutex);
        server = m_acceptServer;
    }
    if (server) server->Stop();
}

std::vector<IIpcConnectionHandler::Connection> TcpIpcConnectionHandler::GetConnections() {
    std::shared_ptr<flprocessconnector::AcceptServer> server;
    {
        flplatform::MutexLock lock(m_mutex);
        server = m_acceptServer;
    }
    std::vector<Connection> connections;
    if (!server) return connections;
    for (const auto& connector : server->GetConnections()) connections.push_back(connector);
    return connections;
}

void TcpIpcConnectionHandler::RemoveConnection(const Connection& connection) {
    std::shared_ptr<flprocessconnector::AcceptServer> server;
    {
        flplatform::MutexLock lock(m_mutex);
        server = m_acceptServer;
    }
    if (server) server->RemoveConnection(connection);
}

uint16_t TcpIpcConnectionHandler::GetPort() {
    flplatform::MutexLock lock(m_mutex);
    return m_port;
}

}  // namespace flnetwork
