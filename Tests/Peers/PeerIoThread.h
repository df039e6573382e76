#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <thread>

namespace fltest::peers {

// The I/O context of one peer and the thread that runs it. A peer never shares the client's I/O service, so
// that a stalled client cannot stall the peer it talks to.
class PeerIoThread {
public:
    PeerIoThread();
    // Joins the thread if Stop was not called.
    ~PeerIoThread();
    PeerIoThread(const PeerIoThread&) = delete;
    PeerIoThread& operator=(const PeerIoThread&) = delete;

    boost::asio::io_context& Context() { return m_io; }

    void Start();
    // Runs `closeAll` on the peer's thread (it must close every socket and cancel every timer so that all
    // pending work ends), lets the context run out of work and joins the thread. Idempotent.
    void Stop(std::function<void()> closeAll);

private:
    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    std::thread m_thread;
    bool m_stopped = false;
};

}  // namespace fltest::peers
