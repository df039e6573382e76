#pragma once

#include <curl/curl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/system/error_code.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace flasyncwrapper {
class AsioStrand;
}

namespace flhttp {

class CurlEasy;

// Runs libcurl transfers on one strand of an I/O service, without threads of its own: one multi handle in
// socket-action mode and one share handle (DNS cache and TLS sessions, never cookies). libcurl opens and
// closes its TCP sockets through this object, which owns them as asio sockets, waits for their readiness and
// for libcurl's time-out with asio and feeds every event back with curl_multi_socket_action. Finished
// transfers reach their CurlEasy's handlers through CurlFinished. Easy handles are pooled and reused.
//
// Always owned by the shared pointer Create returns; releasing the last reference moves the destruction onto
// the strand. Everything else must run on the strand.
class CurlMultiShared {
public:
    using StrandPtr = std::shared_ptr<flasyncwrapper::AsioStrand>;

    // Throws flstd::CException when the multi or share handle cannot be made or configured.
    static std::shared_ptr<CurlMultiShared> Create(StrandPtr strand);

    // Frees what the posted destruction did not (it never ran when the I/O service went first).
    ~CurlMultiShared();

    CurlMultiShared(const CurlMultiShared&) = delete;
    CurlMultiShared& operator=(const CurlMultiShared&) = delete;

    const StrandPtr& GetStrand() const { return m_strand; }

    // Gives the CurlEasy an attached easy handle: a pooled one, else a new one. False when none could be made
    // or attached.
    bool GetEasyHandle(CurlEasy& easy);
    // Detaches and resets the CurlEasy's handle and takes it into the pool.
    void ReleaseEasyHandle(CurlEasy& easy);
    // Lets libcurl handle its time-outs (and anything that became due), then reports finished transfers.
    void RunMultiSocketActionTimeout();
    // Reports every finished transfer to its CurlEasy's handlers.
    void CheckMultiInfo();
    // For the private multi of a finished CONNECT-only transfer: dismantles the multi and hands out the one
    // socket libcurl left open, still connected. Empty (and logged) unless exactly one such socket exists.
    std::optional<boost::asio::ip::tcp::socket> ExtractConnectSocketFor(CurlEasy& easy);

    // Whether the multi and the share handle still exist (not after ExtractConnectSocketFor).
    bool HasHandles() const { return m_multi != nullptr && m_share != nullptr; }
    // Easy handles waiting in the pool, and whether a handle is one of them.
    std::size_t PooledHandles() const { return m_pool.size(); }
    bool IsPooled(CURL* handle) const;
    // Time-out actions run so far (libcurl's timer and resumed bodies).
    uint64_t TimeoutActions() const { return m_timeoutActions; }

    // libcurl's callbacks; the user data is this object. libcurl calls them on the strand, inside the calls
    // above, and also while an easy handle is released, which at the end of the process may happen off the
    // strand (a request whose posted deletion never ran); so they, ReleaseEasyHandle and what they call
    // do not check the strand.
    static int CurlSocketCallback(CURL* easy, curl_socket_t descriptor, int what, void* userData,
                                  void* socketData);
    static int CurlTimerCallback(CURLM* multi, long timeoutMs, void* userData);
    static curl_socket_t CurlOpensocketCallback(void* userData, curlsocktype purpose, curl_sockaddr* address);
    static int CurlClosesocketCallback(void* userData, curl_socket_t descriptor);

private:
    struct SocketInfo {
        explicit SocketInfo(boost::asio::io_context& ioContext, uint64_t serialNumber)
            : socket(ioContext), serial(serialNumber) {}

        boost::asio::ip::tcp::socket socket;
        // Tells this socket apart from a later one that got the same descriptor number.
        uint64_t serial;
        int action = CURL_POLL_REMOVE;
        bool closedByCurl = false;
        bool readPending = false;
        bool writePending = false;
        bool inCurlAction = false;
    };

    explicit CurlMultiShared(StrandPtr strand);

    static void DestroyOnStrand(CurlMultiShared* object);
    static void CheckMultiSetopt(CURLMcode result, const char* optionName);
    static void CurlMultiFree(CURLM* multi);
    static void CurlSharedFree(CURLSH* share);

    bool Attach(CURL* handle);
    void Detach(CURL* handle);
    void FreeHandles();
    void WatchSocket(int descriptor, SocketInfo& info);
    void StartWait(int descriptor, SocketInfo& info, int direction);
    void AsioSocketCallback(int descriptor, uint64_t serial, int direction,
                            const boost::system::error_code& error, bool startFailed);
    void CloseSocket(int descriptor, SocketInfo& info);
    void OnTimer(const boost::system::error_code& error);

    std::weak_ptr<CurlMultiShared> m_self;
    StrandPtr m_strand;
    // libcurl's own time-outs: real time on the monotonic clock, whatever the wall clock does.
    boost::asio::steady_timer m_timer;
    CURLM* m_multi = nullptr;
    CURLSH* m_share = nullptr;
    std::map<int, std::unique_ptr<SocketInfo>> m_sockets;
    std::vector<CURL*> m_pool;
    uint64_t m_nextSerial = 1;
    uint64_t m_timeoutActions = 0;
};

}  // namespace flhttp
