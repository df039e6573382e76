#include "Peers/PeerIoThread.h"

#include <boost/asio/post.hpp>
#include <exception>
#include <iostream>

namespace fltest::peers {

PeerIoThread::PeerIoThread() : m_work(boost::asio::make_work_guard(m_io)) {}

PeerIoThread::~PeerIoThread() { Stop({}); }

void PeerIoThread::Start() {
    m_thread = std::thread([this] {
        for (;;) {
            try {
                m_io.run();
                return;
            } catch (const std::exception& e) {
                // A peer's own fault must not take the test program down; report it and keep serving.
                std::cerr << "test peer: unexpected exception: " << e.what() << std::endl;
            }
        }
    });
}

void PeerIoThread::Stop(std::function<void()> closeAll) {
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    if (closeAll) {
        boost::asio::post(m_io, std::move(closeAll));
    }
    m_work.reset();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

}  // namespace fltest::peers
