#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/InterProcess/ProcessConnector/IpcStructParser.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Platform/Threads/AnnotatedMutex.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace flprocessconnector {

// The stream connector: frames commands onto a local stream socket to the peer process and reads frames
// back. The channel's endpoint for a port is a socket file in the per-user IPC directory, so only processes
// of this user reach it and the service learns each peer from the kernel. The client side connects with
// StartClient; the service side gets connected sockets from its accept server (StartRead).
//
// Runs on the process-wide I/O service. Reads, writes and closing run on the connector's strand; events are
// raised on I/O worker threads. Create it with std::make_shared: asynchronous work holds the connector.
class TcpProcessConnector : public ProcessConnector {
public:
    using Socket = boost::asio::local::stream_protocol::socket;

    static constexpr std::size_t kReadSize = 65536;

    explicit TcpProcessConnector(EventFunction eventFunction);
    ~TcpProcessConnector() override;

    // Frames the command and queues it for writing; true. False only when the command cannot be put into
    // the wire form (more than 255 parameters). Throws std::bad_weak_ptr when no shared pointer owns the
    // connector. Any thread.
    bool SendCommand(const flhelper::BCommand& command) override;
    // Ends the sending direction; the peer sees the end of the stream and reading goes on until the peer
    // closes its side (EventFuncError_Closed).
    void Stop() override;
    std::shared_ptr<flhelper::BCommand> GetNextCommand() override;
    void CloseConnection(EventFuncError event) override;
    ProcessConnectorType GetType() const override { return ProcessConnectorType_Tcp; }
    std::shared_ptr<flasyncwrapper::IStrand> GetStrand() const override;
    // True for a connection aborted, reset or shut down; a refused connection (also a missing socket
    // file) only when the service runs. `error` is the system's error number.
    bool IsConnectionBrokenError(int error) const override;

    // Starts connecting to the channel endpoint of `port` (the address is only logged: the endpoint is a
    // local socket file). True when the attempt was started; false when starting it failed (also for an
    // endpoint path too long for a socket address), with no event.
    bool StartClient(uint16_t port, bool serviceRunning, const std::string& address);
    // Starts the read loop on an accepted socket (service side); no event is raised for the acceptance. Any
    // thread: the read is started on the connector's strand.
    void StartRead();
    // The socket, for the accept server to accept into and for the peer's credentials. Touch it only before
    // StartRead.
    Socket& GetSocket() { return m_socket; }

private:
    using Frame = std::shared_ptr<std::vector<uint8_t>>;

    std::shared_ptr<TcpProcessConnector> Self();
    void HandleConnect(const boost::system::error_code& error);
    void QueueWrite(const Frame& frame);
    void WriteFront();
    void HandleWrite(const boost::system::error_code& error, std::size_t bytes);
    // Issues the next read; on the strand only.
    void ReadOnStrand();
    void HandleRead(const boost::system::error_code& error, std::size_t bytes);
    void CloseOnStrand(EventFuncError event);
    // The error's number as the system gives it (errno for system errors, ENOENT-style names compared by
    // value).
    static int ErrorNumber(const boost::system::error_code& error);

    boost::asio::io_context& m_ioService;
    Socket m_socket;
    std::vector<uint8_t> m_readBuffer;
    // Touched only on the strand.
    std::deque<Frame> m_writeQueue;
    flhelper::StreamDataBase m_received;
    std::atomic<bool> m_serviceRunning{false};
    const std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    // GetNextCommand may be called from any thread; the parser's state moves under this lock.
    flplatform::AnnotatedMutex m_parserMutex{"TcpProcessConnector::m_parserMutex"};
    IpcStructParser m_parser FL_GUARDED_BY(m_parserMutex);
};

}  // namespace flprocessconnector
