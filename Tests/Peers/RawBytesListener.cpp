#include "Peers/RawBytesListener.h"

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <cstdio>

namespace fltest {

RawBytesListener::RawBytesListener(const std::string& path) : m_acceptor(m_io), m_socket(m_io), m_path(path) {
    std::remove(path.c_str());
    const boost::asio::local::stream_protocol::endpoint endpoint(path);
    m_acceptor.open(endpoint.protocol());
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
}

RawBytesListener::~RawBytesListener() {
    boost::system::error_code ignored;
    m_socket.close(ignored);
    m_acceptor.close(ignored);
    std::remove(m_path.c_str());
}

bool RawBytesListener::RunUntil(const bool& done, std::chrono::milliseconds limit) {
    m_io.restart();
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done && std::chrono::steady_clock::now() < end)
        m_io.run_one_for(end - std::chrono::steady_clock::now());
    if (!done) {
        // Cancel what is still waiting and let its handler run, so nothing refers to this call's locals.
        boost::system::error_code ignored;
        m_acceptor.cancel(ignored);
        m_socket.cancel(ignored);
        m_io.restart();
        m_io.run();
    }
    return done;
}

bool RawBytesListener::Accept(std::chrono::milliseconds limit) {
    bool done = false;
    boost::system::error_code result;
    m_acceptor.async_accept(m_socket, [&](const boost::system::error_code& error) {
        result = error;
        done = true;
    });
    return RunUntil(done, limit) && !result;
}

bool RawBytesListener::Write(const std::vector<uint8_t>& bytes) {
    boost::system::error_code error;
    boost::asio::write(m_socket, boost::asio::buffer(bytes), error);
    return !error;
}

std::optional<std::vector<uint8_t>> RawBytesListener::Read(std::size_t count,
                                                           std::chrono::milliseconds limit) {
    std::vector<uint8_t> bytes(count);
    bool done = false;
    boost::system::error_code result;
    boost::asio::async_read(m_socket, boost::asio::buffer(bytes),
                            [&](const boost::system::error_code& error, std::size_t) {
                                result = error;
                                done = true;
                            });
    if (!RunUntil(done, limit) || result) return std::nullopt;
    return bytes;
}

bool RawBytesListener::WaitForEndOfStream(std::chrono::milliseconds limit) {
    uint8_t byte = 0;
    bool done = false;
    boost::system::error_code result;
    m_socket.async_read_some(boost::asio::buffer(&byte, 1),
                             [&](const boost::system::error_code& error, std::size_t) {
                                 result = error;
                                 done = true;
                             });
    return RunUntil(done, limit) && result == boost::asio::error::eof;
}

void RawBytesListener::ShutdownSend() {
    boost::system::error_code ignored;
    m_socket.shutdown(boost::asio::local::stream_protocol::socket::shutdown_send, ignored);
}

void RawBytesListener::CloseConnection() {
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

void RawBytesListener::StopListening() {
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
}

}  // namespace fltest
