#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flasyncwrapper {
class AsioDeadlineTimer;
}

namespace flprocessconnector {

class TcpProcessConnector;

// The listening end of the stream IPC channel on the service side. It listens on the channel endpoint of
// a port (the socket file "ipc-<port>" of the per-user IPC directory) and hands every accepted connection
// to a new TcpProcessConnector that carries the owner's event function, reports the peer's pid and uid,
// and reads; the connectors are kept in acceptance order until the owner removes them.
//
// Made by Create and owned by a shared pointer: the accept completion and the re-arm timer hold it only
// weakly and do nothing once it is gone, so the owner may drop it at any moment. An accept error other
// than cancellation is logged and accepting starts again one second later.
class AcceptServer : public std::enable_shared_from_this<AcceptServer> {
    struct Passkey {};

public:
    using EventFunction = ProcessConnector::EventFunction;
    // Called on an I/O thread with each accepted connector, before it is listed.
    using NewConnectionCallback = std::function<void(const std::shared_ptr<TcpProcessConnector>&)>;
    using Connections = std::vector<std::shared_ptr<TcpProcessConnector>>;

    static constexpr int Backlog = 128;
    static constexpr long RetryDelayMilliseconds = 1000;

    // Binds and listens on the endpoint of `port`, then starts accepting. `address` names the channel's
    // address for logs only (the endpoint is a local socket file). A socket file whose listener is gone is
    // removed first. Throws boost::system::system_error when binding or listening fails: address_in_use
    // when a listener is there, permission_denied when the directory may not be written. An empty event
    // function ends the process.
    static std::shared_ptr<AcceptServer> Create(uint16_t port, EventFunction eventFunction,
                                                const std::string& address,
                                                NewConnectionCallback newConnection = {});

    AcceptServer(Passkey, uint16_t port, EventFunction eventFunction, NewConnectionCallback newConnection);
    ~AcceptServer();
    AcceptServer(const AcceptServer&) = delete;
    AcceptServer& operator=(const AcceptServer&) = delete;

    // Closes the listening socket and drops the new-connection callback; the pending accept completes as
    // cancelled and no connection is taken after it. Accepted connectors keep working.
    void Stop();
    // Removes the first listed entry for the connector.
    void RemoveConnection(const std::shared_ptr<ProcessConnector>& connector);
    // A copy of the list of accepted connectors, in acceptance order.
    Connections GetConnections() const;
    // The socket file listened on.
    const std::string& GetPath() const { return m_path; }

    // Tests only: the next accept that starts completes with this error instead of waiting for a client; a
    // success value clears it.
    static void SetNextAcceptErrorForTests(const boost::system::error_code& error);

private:
    void Listen();
    void StartAccept();
    void HandleAccept(const std::shared_ptr<TcpProcessConnector>& connector,
                      const boost::system::error_code& error);
    void HandleRetry(const boost::system::error_code& error);
    std::shared_ptr<TcpProcessConnector> MakeConnector() const;

    boost::asio::io_context& m_ioService;
    boost::asio::local::stream_protocol::acceptor m_acceptor;
    const std::string m_path;
    const EventFunction m_eventFunction;
    mutable flplatform::AnnotatedMutex m_mutex{"AcceptServer"};
    Connections m_connections FL_GUARDED_BY(m_mutex);
    NewConnectionCallback m_newConnection FL_GUARDED_BY(m_mutex);
    bool m_stopped FL_GUARDED_BY(m_mutex) = false;
    std::unique_ptr<flasyncwrapper::AsioDeadlineTimer> m_retryTimer;
};

}  // namespace flprocessconnector
