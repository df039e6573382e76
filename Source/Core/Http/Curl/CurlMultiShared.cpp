#include "Core/Http/Curl/CurlMultiShared.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/format.hpp>
#include <boost/system/system_error.hpp>
#include <cerrno>
#include <chrono>
#include <string>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Curl/CurlEasy.h"
#include "Core/Http/Interface/CurlEasyHandlersInterface.h"
#include "Platform/Sockets/SocketAddress.h"
#include "Platform/Threads/RunOnCheck.h"

namespace flhttp {

namespace {

std::wstring MultiErrorText(CURLMcode code) { return flstd::Utf8ToWide(curl_multi_strerror(code)); }

std::wstring EasyErrorText(CURLcode code) { return flstd::Utf8ToWide(curl_easy_strerror(code)); }

bool IsAborted(const boost::system::error_code& error) {
    return error == boost::asio::error::operation_aborted ||
           (error.category() == boost::system::system_category() && error.value() == ECANCELED);
}

}  // namespace

std::shared_ptr<CurlMultiShared> CurlMultiShared::Create(StrandPtr strand) {
    std::unique_ptr<CurlMultiShared> object(new CurlMultiShared(std::move(strand)));
    std::shared_ptr<CurlMultiShared> result(object.release(), &CurlMultiShared::DestroyOnStrand);
    result->m_self = result;
    return result;
}

CurlMultiShared::CurlMultiShared(StrandPtr strand)
    : m_strand(std::move(strand)), m_timer(m_strand->GetAsioStrand().context()) {
    try {
        m_multi = curl_multi_init();
        if (m_multi == nullptr) throw flstd::CException("curl_multi_init failed");
        CheckMultiSetopt(curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this), "CURLMOPT_SOCKETDATA");
        CheckMultiSetopt(
            curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMultiShared::CurlSocketCallback),
            "CURLMOPT_SOCKETFUNCTION");
        CheckMultiSetopt(curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this), "CURLMOPT_TIMERDATA");
        CheckMultiSetopt(
            curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMultiShared::CurlTimerCallback),
            "CURLMOPT_TIMERFUNCTION");
        m_share = curl_share_init();
        if (m_share == nullptr) throw flstd::CException("curl_share_init failed");
        // The results are not checked: a share handle that shares less only costs speed.
        curl_share_setopt(m_share, CURLSHOPT_UNSHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    } catch (...) {
        FreeHandles();
        throw;
    }
}

CurlMultiShared::~CurlMultiShared() {
    // Only when the posted destruction never ran are the handles still here. The multi handle goes first,
    // while the sockets are still open and ours: libcurl may still write to its connections when it closes
    // them.
    FreeHandles();
    while (!m_pool.empty()) {
        curl_easy_cleanup(m_pool.back());
        m_pool.pop_back();
    }
    m_sockets.clear();
}

void CurlMultiShared::DestroyOnStrand(CurlMultiShared* object) {
    // The posted call owns the object: should the I/O service go before it runs, destroying it still deletes
    // the object. It goes through the service's own queue: the last reference may go while the service is
    // being torn down, and the sockets and the timer must be destroyed while the service's parts exist.
    std::shared_ptr<CurlMultiShared> owner(object, [](CurlMultiShared* doomed) { delete doomed; });
    flasyncwrapper::AsioStrand::PostThroughService(object->m_strand, [owner = std::move(owner)]() mutable {
        // libcurl's callbacks during the clean-up lock self; let them find this owner.
        owner->m_self = owner;
        owner->FreeHandles();
        owner.reset();
    });
}

void CurlMultiShared::FreeHandles() {
    CURLM* multi = m_multi;
    CURLSH* share = m_share;
    m_multi = nullptr;
    m_share = nullptr;
    CurlMultiFree(multi);
    CurlSharedFree(share);
}

void CurlMultiShared::CheckMultiSetopt(CURLMcode result, const char* optionName) {
    if (result == CURLM_OK) return;
    throw flstd::CException(std::string("CurlMulti: curl_multi_setopt(") + optionName +
                            ") failed: " + curl_multi_strerror(result));
}

void CurlMultiShared::CurlMultiFree(CURLM* multi) {
    if (multi == nullptr) return;
    const CURLMcode result = curl_multi_cleanup(multi);
    if (result != CURLM_OK) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"CurlMultiFree() : curl_multi_cleanup failed: %1%") %
                                         MultiErrorText(result));
    }
}

void CurlMultiShared::CurlSharedFree(CURLSH* share) {
    if (share == nullptr) return;
    const CURLSHcode result = curl_share_cleanup(share);
    if (result != CURLSHE_OK) {
        FL_LOG_FORMAT(LogLevelError, boost::wformat(L"CurlSharedFree() : curl_share_cleanup failed: %1%") %
                                         flstd::Utf8ToWide(curl_share_strerror(result)));
    }
}

bool CurlMultiShared::IsPooled(CURL* handle) const {
    for (CURL* pooled : m_pool) {
        if (pooled == handle) return true;
    }
    return false;
}

bool CurlMultiShared::GetEasyHandle(CurlEasy& easy) {
    FL_DCHECK_RUN_ON(m_strand);
    CURL* handle = nullptr;
    if (!m_pool.empty()) {
        handle = m_pool.back();
        m_pool.pop_back();
    } else {
        handle = curl_easy_init();
    }
    if (handle == nullptr) {
        FL_LOG(LogLevelError, L"CurlMultiShared::GetEasyHandle(): curl_easy_init failed");
        return false;
    }
    if (!Attach(handle)) {
        curl_easy_cleanup(handle);
        return false;
    }
    easy.AdoptHandle(handle);
    return true;
}

bool CurlMultiShared::Attach(CURL* handle) {
    if (m_multi == nullptr || m_share == nullptr) return false;
    const auto refused = [this, handle](CURLcode result, const wchar_t* name) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"CurlMultiShared::Attach(): curl_easy_setopt(%1%) failed: %2%") % name %
                          EasyErrorText(result));
        Detach(handle);
        return false;
    };
    CURLcode result = curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
    if (result != CURLE_OK) return refused(result, L"CURLOPT_OPENSOCKETDATA");
    result = curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &CurlMultiShared::CurlOpensocketCallback);
    if (result != CURLE_OK) return refused(result, L"CURLOPT_OPENSOCKETFUNCTION");
    result = curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
    if (result != CURLE_OK) return refused(result, L"CURLOPT_CLOSESOCKETDATA");
    result = curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &CurlMultiShared::CurlClosesocketCallback);
    if (result != CURLE_OK) return refused(result, L"CURLOPT_CLOSESOCKETFUNCTION");
    result = curl_easy_setopt(handle, CURLOPT_SHARE, m_share);
    if (result != CURLE_OK) return refused(result, L"CURLOPT_SHARE");
    const CURLMcode added = curl_multi_add_handle(m_multi, handle);
    if (added != CURLM_OK) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"CurlMultiShared::Attach(): curl_multi_add_handle() failed: %1%") %
                          MultiErrorText(added));
        Detach(handle);
        return false;
    }
    return true;
}

void CurlMultiShared::Detach(CURL* handle) {
    if (m_multi != nullptr) curl_multi_remove_handle(m_multi, handle);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, nullptr);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, nullptr);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, nullptr);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, nullptr);
    curl_easy_setopt(handle, CURLOPT_SHARE, nullptr);
}

void CurlMultiShared::ReleaseEasyHandle(CurlEasy& easy) {
    CURL* handle = easy.m_handle;
    if (handle == nullptr) return;
    // Keep this object alive: removing the handle may close its connection through our callbacks.
    const auto self = m_self.lock();
    Detach(handle);
    curl_easy_reset(handle);
    easy.m_handle = nullptr;
    m_pool.push_back(handle);
}

void CurlMultiShared::RunMultiSocketActionTimeout() {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_multi == nullptr) return;
    const auto self = m_self.lock();
    ++m_timeoutActions;
    int running = 0;
    const CURLMcode result = curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
    if (result != CURLM_OK) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CurlMultiShared::RunMultiSocketActionTimeout(): curl_multi_socket_action() "
                           L"failed: %1%") %
                MultiErrorText(result));
    }
    CheckMultiInfo();
}

void CurlMultiShared::CheckMultiInfo() {
    FL_DCHECK_RUN_ON(m_strand);
    // A request may release its CurlEasy, or dismantle this private multi, inside CurlFinished.
    const auto self = m_self.lock();
    while (m_multi != nullptr) {
        int queued = 0;
        CURLMsg* message = curl_multi_info_read(m_multi, &queued);
        if (message == nullptr) break;
        if (message->msg == CURLMSG_DONE) {
            const CURLcode result = message->data.result;
            char* privateData = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
            auto* easy = reinterpret_cast<CurlEasy*>(privateData);
            if (easy != nullptr && easy->m_handlers != nullptr) easy->m_handlers->CurlFinished(result);
        }
        if (queued <= 0) break;
    }
}

int CurlMultiShared::CurlSocketCallback(CURL* /*easy*/, curl_socket_t descriptor, int what, void* userData,
                                        void* socketData) {
    auto* me = static_cast<CurlMultiShared*>(userData);
    const auto self = me->m_self.lock();
    if (!self) return 0;
    // Look the descriptor up even when libcurl knows its SocketInfo: the map is what says the socket is ours.
    const auto found = me->m_sockets.find(descriptor);
    if (found == me->m_sockets.end()) {
        FL_LOG(LogLevelError, L"CurlMultiShared::CurlSocketCallback: unknown socket");
        return 0;
    }
    SocketInfo& info = *found->second;
    if (socketData == nullptr) {
        const CURLMcode result = curl_multi_assign(me->m_multi, descriptor, &info);
        if (result != CURLM_OK) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"CurlMultiShared::CurlSocketCallback() : curl_multi_assign failed: %1%") %
                    MultiErrorText(result));
            return 0;
        }
    }
    info.action = what;
    // During a socket action the caller re-arms the waits once libcurl returns.
    if (!info.inCurlAction) me->WatchSocket(descriptor, info);
    return 0;
}

void CurlMultiShared::WatchSocket(int descriptor, SocketInfo& info) {
    if (info.action == CURL_POLL_REMOVE) {
        if (info.closedByCurl) {
            CloseSocket(descriptor, info);
        } else if (info.readPending || info.writePending) {
            // An idle connection waits in libcurl's cache: end the outstanding waits (they complete as
            // aborted and are ignored) so that they do not keep this object alive for as long as the
            // connection stays idle.
            boost::system::error_code ignored;
            info.socket.cancel(ignored);
        }
        return;
    }
    if (info.closedByCurl) return;
    if ((info.action == CURL_POLL_IN || info.action == CURL_POLL_INOUT) && !info.readPending) {
        StartWait(descriptor, info, CURL_CSELECT_IN);
    }
    if ((info.action == CURL_POLL_OUT || info.action == CURL_POLL_INOUT) && !info.writePending) {
        StartWait(descriptor, info, CURL_CSELECT_OUT);
    }
}

void CurlMultiShared::StartWait(int descriptor, SocketInfo& info, int direction) {
    FL_DCHECK_RUN_ON(m_strand);
    const bool read = direction == CURL_CSELECT_IN;
    (read ? info.readPending : info.writePending) = true;
    auto self = m_self.lock();
    const uint64_t serial = info.serial;
    auto handler = [self, descriptor, serial, direction](const boost::system::error_code& error) {
        self->AsioSocketCallback(descriptor, serial, direction, error, false);
    };
    try {
        info.socket.async_wait(
            read ? boost::asio::ip::tcp::socket::wait_read : boost::asio::ip::tcp::socket::wait_write,
            boost::asio::bind_executor(m_strand->GetAsioStrand(), std::move(handler)));
    } catch (const boost::system::system_error& error) {
        const boost::system::error_code code = error.code();
        m_strand->Post([self, descriptor, serial, direction, code]() {
            self->AsioSocketCallback(descriptor, serial, direction, code, true);
        });
    }
}

void CurlMultiShared::AsioSocketCallback(int descriptor, uint64_t serial, int direction,
                                         const boost::system::error_code& error, bool startFailed) {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_multi == nullptr || m_share == nullptr) return;
    const auto found = m_sockets.find(descriptor);
    if (found == m_sockets.end() || found->second->serial != serial) return;
    SocketInfo& info = *found->second;
    if (direction == CURL_CSELECT_IN) {
        info.readPending = false;
    } else {
        info.writePending = false;
    }
    if (IsAborted(error)) {
        // Cancelled on purpose; should libcurl meanwhile want this direction again, wait again.
        WatchSocket(descriptor, info);
        return;
    }
    if (direction == CURL_CSELECT_IN) {
        if (info.action != CURL_POLL_IN && info.action != CURL_POLL_INOUT) return;
    } else {
        if (info.action != CURL_POLL_OUT && info.action != CURL_POLL_INOUT) return;
    }
    int bits = direction;
    if (error) {
        int level = LogLevelWarning;
        if (startFailed) {
            level = LogLevelError;
        } else if (error == boost::asio::error::connection_reset) {
            level = LogLevelVerbose;
        }
        FL_LOG_FORMAT(level,
                      boost::wformat(L"CurlMultiShared::AsioSocketCallback(): Error: %1% on socket %2%.") %
                          error.value() % descriptor);
        bits = CURL_CSELECT_ERR;
    }
    info.inCurlAction = true;
    int running = 0;
    const CURLMcode result = curl_multi_socket_action(m_multi, descriptor, bits, &running);
    info.inCurlAction = false;
    if (result != CURLM_OK) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CurlMultiShared::AsioSocketCallback(): curl_multi_socket_action() failed: %1%") %
                MultiErrorText(result));
    }
    WatchSocket(descriptor, info);
    CheckMultiInfo();
}

void CurlMultiShared::CloseSocket(int descriptor, SocketInfo& info) {
    boost::system::error_code error;
    info.socket.close(error);
    if (error) {
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"CurlMultiShared::CloseSocket(): Error %1% while closing socket") %
                          error.value());
    }
    m_sockets.erase(descriptor);
}

int CurlMultiShared::CurlTimerCallback(CURLM* /*multi*/, long timeoutMs, void* userData) {
    auto* me = static_cast<CurlMultiShared*>(userData);
    auto self = me->m_self.lock();
    if (!self) return 0;
    if (timeoutMs < 0) {
        me->m_timer.cancel();
        return 0;
    }
    // Re-arming cancels an outstanding wait. Even a time-out of 0 runs later on the strand, never inside
    // libcurl's call.
    me->m_timer.expires_after(std::chrono::milliseconds(timeoutMs));
    me->m_timer.async_wait(
        boost::asio::bind_executor(me->m_strand->GetAsioStrand(),
                                   [self](const boost::system::error_code& error) { self->OnTimer(error); }));
    return 0;
}

void CurlMultiShared::OnTimer(const boost::system::error_code& error) {
    FL_DCHECK_RUN_ON(m_strand);
    if (m_multi == nullptr || m_share == nullptr || IsAborted(error)) return;
    RunMultiSocketActionTimeout();
}

curl_socket_t CurlMultiShared::CurlOpensocketCallback(void* userData, curlsocktype /*purpose*/,
                                                      curl_sockaddr* address) {
    auto* me = static_cast<CurlMultiShared*>(userData);
    const auto self = me->m_self.lock();
    if (!self) return CURL_SOCKET_BAD;
    if (!flplatform::SocketAddress::IsTcpStream(address->socktype, address->protocol)) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"CurlMultiShared::CurlOpensocketCallback(): not a TCP stream socket "
                                     L"(type %1%, protocol %2%)") %
                          address->socktype % address->protocol);
        return CURL_SOCKET_BAD;
    }
    // Only IP peers: a socket of another family cannot be opened as a TCP socket here.
    const auto endpoint =
        flplatform::SocketAddress::TcpEndpoint(address->family, &address->addr, address->addrlen);
    if (!endpoint) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CurlMultiShared::CurlOpensocketCallback(): unsupported address family %1%") %
                address->family);
        return CURL_SOCKET_BAD;
    }
    auto info = std::make_unique<SocketInfo>(me->m_strand->GetAsioStrand().context(), me->m_nextSerial++);
    boost::system::error_code error;
    info->socket.open(endpoint->address().is_v4() ? boost::asio::ip::tcp::v4() : boost::asio::ip::tcp::v6(),
                      error);
    if (error) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CurlMultiShared::CurlOpensocketCallback(): creating socket failed: %1%") %
                error.value());
        return CURL_SOCKET_BAD;
    }
    const int descriptor = info->socket.native_handle();
    if (descriptor == -1) return CURL_SOCKET_BAD;
    if (me->m_sockets.count(descriptor) != 0) {
        FL_LOG(LogLevelError,
               L"CurlMultiShared::CurlOpensocketCallback(): new native handle already/still exists in map");
        return CURL_SOCKET_BAD;  // the new socket closes with its SocketInfo
    }
    me->m_sockets.emplace(descriptor, std::move(info));
    return descriptor;
}

int CurlMultiShared::CurlClosesocketCallback(void* userData, curl_socket_t descriptor) {
    auto* me = static_cast<CurlMultiShared*>(userData);
    const auto self = me->m_self.lock();
    // Without self the object is being destroyed; its sockets close with it.
    if (!self) return 0;
    const auto found = me->m_sockets.find(descriptor);
    if (found == me->m_sockets.end() || found->second->closedByCurl) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"CurlMultiShared::CurlOpensocketCallback(): socket %1% doesn't "
                                     L"exists / was already closed in curl CloseSocket callback") %
                          descriptor);
        return 1;
    }
    SocketInfo& info = *found->second;
    info.closedByCurl = true;
    if (info.action == CURL_POLL_REMOVE) {
        // Inside a socket action (or the dismantling for a CONNECT socket) the caller closes it afterwards.
        if (!info.inCurlAction) me->CloseSocket(descriptor, info);
    } else {
        // Closed when libcurl reports the socket's removal.
        info.action = CURL_POLL_NONE;
    }
    return 0;
}

std::optional<boost::asio::ip::tcp::socket> CurlMultiShared::ExtractConnectSocketFor(CurlEasy& easy) {
    FL_DCHECK_RUN_ON(m_strand);
    // Resetting the CurlEasy drops its reference to this private multi.
    const auto self = m_self.lock();
    SocketInfo* candidate = nullptr;
    int descriptor = -1;
    bool several = false;
    for (auto& [socketDescriptor, info] : m_sockets) {
        if (info->closedByCurl) continue;
        if (candidate != nullptr) several = true;
        candidate = info.get();
        descriptor = socketDescriptor;
    }
    if (several) {
        FL_LOG(LogLevelError, L"CurlMultiShared::ExtractConnectSocketFor(): Too many matching sockets");
        return std::nullopt;
    }
    if (candidate == nullptr) {
        FL_LOG(LogLevelError, L"CurlMultiShared::ExtractConnectSocketFor(): No matching socket");
        return std::nullopt;
    }
    // While dismantling, libcurl drops its connection and closes the socket through our callback, which then
    // only marks it.
    candidate->inCurlAction = true;
    easy.Reset();
    CURLSH* share = m_share;
    CURLM* multi = m_multi;
    m_share = nullptr;
    m_multi = nullptr;
    CurlSharedFree(share);
    CurlMultiFree(multi);
    candidate->inCurlAction = false;

    if (candidate->closedByCurl && candidate->action == CURL_POLL_REMOVE) {
        std::optional<boost::asio::ip::tcp::socket> socket(std::move(candidate->socket));
        m_sockets.erase(descriptor);
        return socket;
    }
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(
            L"CurlMultiShared::ExtractConnectSocketFor(): curl didn't release socket curlAction %1%") %
            candidate->action);
    WatchSocket(descriptor, *candidate);
    return std::nullopt;
}

}  // namespace flhttp
