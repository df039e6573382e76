#include "Peers/PeerTestClient.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <stdexcept>

#include "Peers/HttpMessageReader.h"
#include "Peers/HttpTestRequest.h"

namespace fltest::peers {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::optional<std::string> PeerTestClient::Response::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (boost::algorithm::iequals(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

PeerTestClient::PeerTestClient(LoopbackFamily family, uint16_t port, std::optional<Tls> tls)
    : m_socket(m_io) {
    m_socket.connect(tcp::endpoint(asio::ip::make_address(LoopbackAddress(family)), port));
    if (!tls) {
        return;
    }
    m_ssl.emplace(asio::ssl::context::tls_client);
    if (!tls->caFile.empty()) {
        m_ssl->load_verify_file(tls->caFile);
    }
    m_ssl->set_verify_mode(asio::ssl::verify_peer);
    if (!tls->certificateFile.empty()) {
        m_ssl->set_password_callback(
            [password = tls->keyPassword](std::size_t, asio::ssl::context::password_purpose) {
                return password;
            });
        m_ssl->use_certificate_file(tls->certificateFile, asio::ssl::context::pem);
        m_ssl->use_private_key_file(tls->keyFile, asio::ssl::context::pem);
    }
    m_tls = std::make_unique<asio::ssl::stream<tcp::socket&>>(m_socket, *m_ssl);
    m_tls->handshake(asio::ssl::stream_base::client);
}

PeerTestClient::~PeerTestClient() {
    boost::system::error_code ignored;
    m_socket.close(ignored);
}

void PeerTestClient::Send(const std::string& bytes) {
    if (m_tls) {
        asio::write(*m_tls, asio::buffer(bytes));
    } else {
        asio::write(m_socket, asio::buffer(bytes));
    }
}

std::size_t PeerTestClient::ReadSome(char* data, std::size_t size) {
    return m_tls ? m_tls->read_some(asio::buffer(data, size)) : m_socket.read_some(asio::buffer(data, size));
}

PeerTestClient::Response PeerTestClient::ReadResponse() {
    char chunk[4096];
    std::size_t end;
    while ((end = m_buffer.find("\r\n\r\n")) == std::string::npos) {
        m_buffer.append(chunk, ReadSome(chunk, sizeof(chunk)));
    }
    const std::string head = m_buffer.substr(0, end);
    m_buffer.erase(0, end + 4);
    if (head.rfind("HTTP/1.", 0) != 0 || head.size() < 12) {
        throw std::runtime_error("not an HTTP answer: " + head);
    }
    Response response;
    response.status = std::stoi(head.substr(9, 3));
    // The header lines parse like a request's; only the first line differs.
    const std::size_t lineEnd = head.find("\r\n");
    HttpTestRequest parsed;
    HttpMessageReader::ParseHead(
        "GET / HTTP/1.1" + (lineEnd == std::string::npos ? "" : head.substr(lineEnd)), parsed);
    response.headers = std::move(parsed.headers);
    if (const auto length = response.Header("Content-Length")) {
        response.body = ReadExactly(std::stoul(*length));
    }
    return response;
}

std::string PeerTestClient::ReadExactly(std::size_t count) {
    char chunk[4096];
    while (m_buffer.size() < count) {
        m_buffer.append(chunk, ReadSome(chunk, sizeof(chunk)));
    }
    std::string data = m_buffer.substr(0, count);
    m_buffer.erase(0, count);
    return data;
}

std::pair<std::string, boost::system::error_code> PeerTestClient::ReadToEnd() {
    char chunk[4096];
    boost::system::error_code error;
    std::string data = std::move(m_buffer);
    m_buffer.clear();
    for (;;) {
        const std::size_t n = m_tls ? m_tls->read_some(asio::buffer(chunk), error)
                                    : m_socket.read_some(asio::buffer(chunk), error);
        data.append(chunk, n);
        if (error) {
            return {data, error};
        }
    }
}

}  // namespace fltest::peers
