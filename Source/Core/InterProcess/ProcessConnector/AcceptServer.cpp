#include "Core/InterProcess/ProcessConnector/AcceptServer.h"

#include <algorithm>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/date_time/posix_time/posix_time_duration.hpp>
#include <boost/format.hpp>
#include <boost/system/system_error.hpp>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Core/Helper/AsyncWrapper/AsioDeadlineTimer.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Platform/LocalSocket/PeerCredentialsReader.h"
#include "Platform/Threads/MutexLock.h"

namespace flprocessconnector {
namespace {

using Protocol = boost::asio::local::stream_protocol;

std::mutex g_injectedMutex;
std::optional<boost::system::error_code> g_injectedError;

std::optional<boost::system::error_code> TakeInjectedError() {
    std::lock_guard<std::mutex> lock(g_injectedMutex);
    std::optional<boost::system::error_code> error = g_injectedError;
    g_injectedError.reset();
    return error;
}

// A socket file nobody listens on any more (its server ended without removing it) would make the bind
// fail; one whose connect is refused is removed. A live listener, or anything that is no socket, stays and
// the bind reports it.
void RemoveStaleSocketFile(boost::asio::io_context& ioService, const std::string& path) {
    std::error_code statusError;
    if (!std::filesystem::is_socket(std::filesystem::symlink_status(path, statusError))) return;
    Protocol::socket probe(ioService);
    boost::system::error_code error;
    probe.open(Protocol(), error);
    if (error) return;
    probe.non_blocking(true, error);  // a full backlog answers at once (would block) instead of waiting
    probe.connect(Protocol::endpoint(path), error);
    if (error == boost::asio::error::connection_refused) std::filesystem::remove(path, statusError);
}

std::wstring Text(const boost::system::error_code& error) { return flstd::Utf8ToWide(error.message()); }

}  // namespace

std::shared_ptr<AcceptServer> AcceptServer::Create(uint16_t port, EventFunction eventFunction,
                                                   const std::string& /*address*/,
                                                   NewConnectionCallback newConnection) {
    auto server =
        std::make_shared<AcceptServer>(Passkey{}, port, std::move(eventFunction), std::move(newConnection));
    // Accepting starts only now that a shared pointer owns the server, so its completions can hold it weakly.
    server->StartAccept();
    return server;
}

AcceptServer::AcceptServer(Passkey, uint16_t port, EventFunction eventFunction,
                           NewConnectionCallback newConnection)
    : m_ioService(flasyncwrapper::GetGlobalIOService()),
      m_acceptor(m_ioService),
      m_path(flplatform::IpcEndpoint::PathForPort(port)),
      m_eventFunction(std::move(eventFunction)),
      m_newConnection(std::move(newConnection)),
      m_retryTimer(std::make_unique<flasyncwrapper::AsioDeadlineTimer>(m_ioService)) {
    if (!m_eventFunction) {
        FL_LOG(LogLevelCritical, L"AcceptServer: event function empty");
        std::abort();
    }
    Listen();
}

AcceptServer::~AcceptServer() {
    m_retryTimer->Cancel();
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
}

void AcceptServer::Listen() {
    RemoveStaleSocketFile(m_ioService, m_path);
    const Protocol::endpoint endpoint(m_path);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.bind(endpoint);
    m_acceptor.listen(Backlog);
}

std::shared_ptr<TcpProcessConnector> AcceptServer::MakeConnector() const {
    return std::make_shared<TcpProcessConnector>(m_eventFunction);
}

void AcceptServer::StartAccept() {
    const std::shared_ptr<TcpProcessConnector> connector = MakeConnector();
    const std::weak_ptr<AcceptServer> weak = weak_from_this();
    auto completion = [weak, connector](const boost::system::error_code& error) {
        if (const std::shared_ptr<AcceptServer> self = weak.lock()) self->HandleAccept(connector, error);
    };
    flplatform::MutexLock lock(m_mutex);
    if (m_stopped) return;
    if (const std::optional<boost::system::error_code> injected = TakeInjectedError()) {
        boost::asio::post(m_ioService, [completion, error = *injected] { completion(error); });
        return;
    }
    m_acceptor.async_accept(connector->GetSocket(), completion);
}

void AcceptServer::HandleAccept(const std::shared_ptr<TcpProcessConnector>& connector,
                                const boost::system::error_code& error) {
    if (error == boost::asio::error::operation_aborted) {
        FL_LOG(LogLevelInfo, L"AcceptServer::HandleAccept: socket closed");
        return;
    }
    if (error) {
        // A passing shortage (descriptors, memory) must not end accepting for good: try again shortly.
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"AcceptServer::HandleAccept failed, e=%1%") % Text(error));
        flplatform::MutexLock lock(m_mutex);
        if (m_stopped) return;
        m_retryTimer->ExpiresFromNow(boost::posix_time::milliseconds(RetryDelayMilliseconds));
        const std::weak_ptr<AcceptServer> weak = weak_from_this();
        m_retryTimer->AsyncWait([weak](const boost::system::error_code& waitError) {
            if (const std::shared_ptr<AcceptServer> self = weak.lock()) self->HandleRetry(waitError);
        });
        return;
    }
    NewConnectionCallback newConnection;
    {
        flplatform::MutexLock lock(m_mutex);
        newConnection = m_newConnection;
    }
    if (newConnection) newConnection(connector);
    // A local socket's peer has no address; the kernel's record of its process stands in for it.
    std::error_code credentialsError;
    const std::optional<flplatform::PeerCredentials> peer =
        flplatform::PeerCredentialsReader::Read(connector->GetSocket().native_handle(), credentialsError);
    if (peer) {
        connector->SetPeerCredentials(*peer);
        {
            flplatform::MutexLock lock(m_mutex);
            m_connections.push_back(connector);
        }
        FL_LOG_FORMAT(LogLevelInfo,
                      boost::wformat(L"AcceptServer::HandleAccept: new connection from pid=%1% uid=%2%") %
                          peer->pid % peer->uid);
        connector->StartRead();
    } else {
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"AcceptServer::HandleAccept: socket unexpectedly closed, error = %1%") %
                          credentialsError.value());
    }
    StartAccept();
}

void AcceptServer::HandleRetry(const boost::system::error_code& error) {
    if (error) return;  // cancelled by Stop or destruction
    StartAccept();
}

void AcceptServer::Stop() {
    flplatform::MutexLock lock(m_mutex);
    m_stopped = true;
    m_newConnection = nullptr;
    m_retryTimer->Cancel();
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
}

void AcceptServer::RemoveConnection(const std::shared_ptr<ProcessConnector>& connector) {
    flplatform::MutexLock lock(m_mutex);
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [&](const std::shared_ptr<TcpProcessConnector>& listed) {
                                        const ProcessConnector* base = listed.get();
                                        return base == connector.get();
                                    });
    if (found != m_connections.end()) m_connections.erase(found);
}

AcceptServer::Connections AcceptServer::GetConnections() const {
    flplatform::MutexLock lock(m_mutex);
    return m_connections;
}

void AcceptServer::SetNextAcceptErrorForTests(const boost::system::error_code& error) {
    std::lock_guard<std::mutex> lock(g_injectedMutex);
    if (error) {
        g_injectedError = error;
    } else {
        g_injectedError.reset();
    }
}

}  // namespace flprocessconnector
