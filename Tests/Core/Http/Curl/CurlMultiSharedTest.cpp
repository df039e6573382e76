// The multi interface's own callbacks, driven by hand on an I/O context the test runs itself.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Http/Curl/CurlEasy.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Core/Http/Interface/HttpRequestData.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "RecordingHandlers.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhttp::CurlMultiShared;

class HttpCurlMultiSharedTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_io = std::make_unique<boost::asio::io_context>();
        m_strand = std::make_shared<flasyncwrapper::AsioStrand>(*m_io, "CurlTest");
        m_multi = CurlMultiShared::Create(m_strand);
    }

    void TearDown() override {
        m_multi.reset();
        if (m_io) {
            m_io->restart();
            m_io->run();
        }
        fltest::CoreRuntime::TearDown();
    }

    // What libcurl hands the open-socket callback for a TCP connection to 127.0.0.1:port.
    static curl_sockaddr LoopbackAddress(int socketType = SOCK_STREAM, int protocol = IPPROTO_TCP) {
        curl_sockaddr address{};
        address.family = AF_INET;
        address.socktype = socketType;
        address.protocol = protocol;
        address.addrlen = sizeof(sockaddr_in);
        sockaddr_in in4{};
        in4.sin_family = AF_INET;
        in4.sin_port = htons(1);
        in4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::memcpy(&address.addr, &in4, sizeof(in4));
        return address;
    }

    // Runs the call on the multi's strand, where libcurl calls the callbacks, and returns its result. Only
    // what the call itself posts may run meanwhile, nothing posted after it.
    template <class Call>
    auto OnStrand(Call call) {
        using Result = decltype(call());
        std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;
        m_strand->Post([&] {
            if constexpr (std::is_void_v<Result>) {
                call();
                result = true;
            } else {
                result.emplace(call());
            }
        });
        m_io->restart();
        while (!result) m_io->run_one();
        if constexpr (!std::is_void_v<Result>) return std::move(*result);
    }

    curl_socket_t Open(curl_sockaddr address) {
        return OnStrand([&] {
            return CurlMultiShared::CurlOpensocketCallback(m_multi.get(), CURLSOCKTYPE_IPCXN, &address);
        });
    }

    int Close(curl_socket_t descriptor) {
        return OnStrand([&] { return CurlMultiShared::CurlClosesocketCallback(m_multi.get(), descriptor); });
    }

    // libcurl's timer calls, one after the other in one strand call; the first non-zero answer, else 0.
    int Timers(std::initializer_list<long> timeoutsMs) {
        return OnStrand([&] {
            int answer = 0;
            for (const long timeoutMs : timeoutsMs) {
                const int result = CurlMultiShared::CurlTimerCallback(nullptr, timeoutMs, m_multi.get());
                if (answer == 0) answer = result;
            }
            return answer;
        });
    }

    std::unique_ptr<boost::asio::io_context> m_io;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::shared_ptr<CurlMultiShared> m_multi;
};

TEST_F(HttpCurlMultiSharedTest, OpenSocketRefusesWhatIsNotTcp) {
    fltest::LogCapture log;
    EXPECT_EQ(Open(LoopbackAddress(SOCK_DGRAM, 0)), CURL_SOCKET_BAD);
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CurlMultiShared::CurlOpensocketCallback(): not a TCP stream socket (type 2, "
                             L"protocol 0)"))
        << log.Text();
    EXPECT_EQ(Open(LoopbackAddress(SOCK_STREAM, 17)), CURL_SOCKET_BAD);
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CurlMultiShared::CurlOpensocketCallback(): not a TCP stream socket (type 1, "
                             L"protocol 17)"))
        << log.Text();
    // A stream address of another family (a local socket path here) is no TCP peer either.
    curl_sockaddr local = LoopbackAddress();
    local.family = AF_UNIX;
    EXPECT_EQ(Open(local), CURL_SOCKET_BAD);
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CurlMultiShared::CurlOpensocketCallback(): unsupported address family 1"))
        << log.Text();
    // Protocol 0 and TCP are both fine.
    for (const int protocol : {0, static_cast<int>(IPPROTO_TCP)}) {
        const curl_socket_t descriptor = Open(LoopbackAddress(SOCK_STREAM, protocol));
        EXPECT_NE(descriptor, CURL_SOCKET_BAD);
        EXPECT_EQ(Close(descriptor), 0);
    }
}

TEST_F(HttpCurlMultiSharedTest, OpenSocketFollowsTheAddressFamily) {
    // libcurl's address record ends in a plain sockaddr but has room behind it for an IPv6 address.
    union {
        curl_sockaddr record;
        unsigned char bytes[offsetof(curl_sockaddr, addr) + sizeof(sockaddr_in6)];
    } storage{};
    curl_sockaddr& address = storage.record;
    address.family = AF_INET6;
    address.socktype = SOCK_STREAM;
    address.protocol = IPPROTO_TCP;
    address.addrlen = sizeof(sockaddr_in6);
    sockaddr_in6 in6{};
    in6.sin6_family = AF_INET6;
    in6.sin6_addr = in6addr_loopback;
    in6.sin6_port = htons(1);
    std::memcpy(storage.bytes + offsetof(curl_sockaddr, addr), &in6, sizeof(in6));
    const curl_socket_t descriptor = OnStrand([&] {
        return CurlMultiShared::CurlOpensocketCallback(m_multi.get(), CURLSOCKTYPE_IPCXN, &storage.record);
    });
    if (descriptor == CURL_SOCKET_BAD) GTEST_SKIP() << "no IPv6 sockets on this machine";
    int family = 0;
    sockaddr_storage local{};
    socklen_t length = sizeof(local);
    ASSERT_EQ(getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length), 0);
    family = local.ss_family;
    EXPECT_EQ(family, AF_INET6);
    EXPECT_EQ(Close(descriptor), 0);
}

TEST_F(HttpCurlMultiSharedTest, ClosingADescriptorTwiceIsReported) {
    fltest::LogCapture log;
    const curl_socket_t descriptor = Open(LoopbackAddress());
    ASSERT_NE(descriptor, CURL_SOCKET_BAD);
    EXPECT_EQ(Close(descriptor), 0);
    EXPECT_FALSE(log.Contains(L"doesn't exists"));
    EXPECT_EQ(Close(descriptor), 1);
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"CurlMultiShared::CurlOpensocketCallback(): socket " + std::to_wstring(descriptor) +
                           L" doesn't exists / was already closed in curl CloseSocket callback"))
        << log.Text();
}

TEST_F(HttpCurlMultiSharedTest, SocketCallbackForAnUnknownDescriptorIsIgnored) {
    fltest::LogCapture log;
    EXPECT_EQ(OnStrand([&] {
                  return CurlMultiShared::CurlSocketCallback(nullptr, 12345, CURL_POLL_IN, m_multi.get(),
                                                             nullptr);
              }),
              0);
    EXPECT_TRUE(log.Contains(LogLevelError, L"CurlMultiShared::CurlSocketCallback: unknown socket"));
}

TEST_F(HttpCurlMultiSharedTest, TimerRunsTheTimeoutActionOnlyLaterOnTheStrand) {
    // 0: due at once, yet never inside libcurl's call.
    EXPECT_EQ(Timers({0}), 0);
    EXPECT_EQ(m_multi->TimeoutActions(), 0u);
    m_io->run();
    EXPECT_EQ(m_multi->TimeoutActions(), 1u);

    // -1 cancels what was armed: no action follows.
    EXPECT_EQ(Timers({0, -1}), 0);
    m_io->run();
    EXPECT_EQ(m_multi->TimeoutActions(), 1u);

    // Re-arming replaces the earlier expiry: one action, not two.
    EXPECT_EQ(Timers({0, 0}), 0);
    m_io->run();
    EXPECT_EQ(m_multi->TimeoutActions(), 2u);
}

TEST_F(HttpCurlMultiSharedTest, ExtractingWithTwoOpenSocketsGivesNothing) {
    fltest::LogCapture log;
    fltest::RecordingHandlers handlers;
    flhttp::CurlEasy easy(&handlers, m_multi);
    EXPECT_FALSE(OnStrand([&] { return m_multi->ExtractConnectSocketFor(easy); }).has_value());
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"CurlMultiShared::ExtractConnectSocketFor(): No matching socket"));

    ASSERT_NE(Open(LoopbackAddress()), CURL_SOCKET_BAD);
    ASSERT_NE(Open(LoopbackAddress()), CURL_SOCKET_BAD);
    EXPECT_FALSE(OnStrand([&] { return m_multi->ExtractConnectSocketFor(easy); }).has_value());
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CurlMultiShared::ExtractConnectSocketFor(): Too many matching sockets"));
    EXPECT_TRUE(m_multi->HasHandles()) << "nothing was dismantled";
}

TEST_F(HttpCurlMultiSharedTest, AMultiWhoseDestructionNeverRunsIsStillFreed) {
    // An attached handle and an open socket, then the last reference goes and the I/O context is destroyed
    // before the posted destruction could run. LeakSanitizer checks that nothing stays behind.
    fltest::RecordingHandlers handlers;
    {
        flhttp::CurlEasy easy(&handlers, m_multi);
        const auto parameters = flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
        ASSERT_TRUE(OnStrand([&] {
            return easy.Setup(parameters, parameters.Transfer(),
                              flhttp::HttpRequestData(flhttp::HttpMethod::Get, "http://127.0.0.1:1/", {}));
        }));
        ASSERT_NE(Open(LoopbackAddress()), CURL_SOCKET_BAD);
    }
    EXPECT_EQ(m_multi->PooledHandles(), 1u);
    m_multi.reset();
    m_io.reset();
}

}  // namespace
