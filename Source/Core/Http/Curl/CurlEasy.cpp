#include "Core/Http/Curl/CurlEasy.h"

#include <boost/format.hpp>
#include <cstdio>
#include <string_view>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/Branding/HttpUserAgent.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Core/Helper/SecureMemory/SecureWipe.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Core/Http/Curl/CurlSSLPaths.h"
#include "Core/Http/Interface/CurlDuration.h"
#include "Core/Http/Interface/CurlEasyHandlersInterface.h"
#include "Core/Http/Interface/HttpRequestData.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/Http/Interface/TransferParameters.h"

// Sets one option through the setter and leaves SetOptions with false when libcurl refuses it.
#define FL_CURL_SET(method, option, value)                                             \
    do {                                                                               \
        if (!Accepted(setter.method(option, #option, (value)), #option)) return false; \
    } while (0)

namespace flhttp {

namespace {

// Every handle speaks these two only: URLs come from settings and server answers, and a redirect must not
// lead to a local file or another protocol either.
constexpr char kAllowedProtocols[] = "http,https";
// A transfer that starts on https never continues in the clear: its redirects may lead to https only.
constexpr char kSecureRedirectProtocols[] = "https";
// libcurl's strictest host name check (the certificate must name the host), set explicitly rather than
// relied on as a default.
constexpr long kVerifyHostName = 2;
// Shown in the verbose log instead of the value of a header that carries credentials or session state.
constexpr char kRedactedValue[] = "<redacted>";
// Basic, Digest, Negotiate and NTLM.
constexpr long kDefaultProxyAuthMethods =
    CURLAUTH_BASIC | CURLAUTH_DIGEST | CURLAUTH_NEGOTIATE | CURLAUTH_NTLM;

bool Accepted(CURLcode result, const char* optionName) {
    if (result == CURLE_OK) return true;
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"CurlEasy::Setup(): curl_easy_setopt(%1%) failed: %2%") %
                                     flstd::Utf8ToWide(optionName) %
                                     flstd::Utf8ToWide(curl_easy_strerror(result)));
    return false;
}

bool IsAsciiSpace(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) {
            return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// True when the URL names the https scheme (letter case does not matter; libcurl also takes fewer slashes
// after the colon). A URL without a scheme is fetched over http.
bool StartsOnHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https:";
    return url.size() >= kScheme.size() && EqualsIgnoringCase(url.substr(0, kScheme.size()), kScheme);
}

bool IsSecretHeader(std::string_view name) {
    for (const std::string_view secret : {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"}) {
        if (EqualsIgnoringCase(name, secret)) return true;
    }
    return false;
}

// Header lines keep their names, but the values of the headers that carry credentials or cookies give way to
// a fixed mark.
std::string RedactHeaderLines(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && IsSecretHeader(line.substr(0, colon))) {
            std::size_t lineEnd = line.size();
            while (lineEnd > colon + 1 && (line[lineEnd - 1] == '\r' || line[lineEnd - 1] == '\n')) --lineEnd;
            result.append(line.substr(0, colon + 1));
            result.append(" ");
            result.append(kRedactedValue);
            result.append(line.substr(lineEnd));
        } else {
            result.append(line);
        }
        start = end;
    }
    return result;
}

}  // namespace

CurlEasy::CurlEasy(CurlEasyHandlersInterface* handlers, std::shared_ptr<CurlMultiShared> multi)
    : m_strand(multi ? multi->GetStrand() : nullptr),
      m_ownMulti(false),
      m_multi(std::move(multi)),
      m_handlers(handlers) {}

CurlEasy::CurlEasy(CurlEasyHandlersInterface* handlers, std::shared_ptr<flasyncwrapper::AsioStrand> strand)
    : m_strand(std::move(strand)), m_ownMulti(true), m_handlers(handlers) {}

CurlEasy::~CurlEasy() {
    m_handlers = nullptr;
    Reset();
    m_multi.reset();
    m_strand.reset();
    if (m_handle != nullptr) {
        curl_easy_cleanup(m_handle);
        m_handle = nullptr;
    }
}

void CurlEasy::AdoptHandle(CURL* handle) {
    if (m_handle != nullptr && m_handle != handle) curl_easy_cleanup(m_handle);
    m_handle = handle;
}

void CurlEasy::Reset() {
    if (m_handle != nullptr) {
        curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, nullptr);
        if (m_multi) m_multi->ReleaseEasyHandle(*this);
    }
    if (m_ownMulti) m_multi.reset();
    if (m_handle != nullptr) {
        curl_easy_cleanup(m_handle);
        m_handle = nullptr;
    }
    if (m_headerList != nullptr) {
        curl_slist_free_all(m_headerList);
        m_headerList = nullptr;
    }
}

void CurlEasy::ClearHandlers() { m_handlers = nullptr; }

std::string CurlEasy::GetErrorText() {
    m_errorBuffer.back() = 0;
    return std::string(m_errorBuffer.data());
}

bool CurlEasy::Setup(const RequestParameters& parameters, const TransferParameters& transfer,
                     const HttpRequestData& data) {
    Reset();
    m_errorBuffer[0] = 0;
    if (m_ownMulti) {
        try {
            m_multi = CurlMultiShared::Create(m_strand);
        } catch (const flstd::CException& exception) {
            if (GetLogLevel() <= LogLevelError)
                LogException(L"CurlEasy::Setup CurlMultiShared::Create", exception);
            return false;
        }
    }
    if (!m_multi || !m_multi->GetEasyHandle(*this)) return false;
    CurlOptionSetter setter(m_handle, m_optionObserver);
    if (!SetOptions(setter, parameters, transfer, data)) {
        Reset();
        return false;
    }
    return true;
}

void CurlEasy::BuildHeaderList(const HttpRequestData& data) {
    const auto append = [this](const std::string& line) {
        // A line libcurl cannot take is dropped; the list stays as it was.
        if (curl_slist* extended = curl_slist_append(m_headerList, line.c_str())) m_headerList = extended;
    };
    // An empty "Expect:" keeps libcurl from waiting for an interim 100 answer before sending a body.
    if (data.Method() != HttpMethod::Get && !data.Headers().Contains("Expect")) append("Expect:");
    for (const auto& [name, value] : data.Headers()) append(name + ": " + value);
}

bool CurlEasy::SetOptions(CurlOptionSetter& setter, const RequestParameters& parameters,
                          const TransferParameters& transfer, const HttpRequestData& data) {
    FL_CURL_SET(SetPointer, CURLOPT_ERRORBUFFER, m_errorBuffer.data());
    const std::string userAgent = flstd::WideToUtf8(flhelper::HttpUserAgent);
    FL_CURL_SET(SetText, CURLOPT_USERAGENT, userAgent.c_str());
    if (parameters.verboseLogging) {
        FL_CURL_SET(SetNumber, CURLOPT_VERBOSE, 1L);
        FL_CURL_SET(SetFunction, CURLOPT_DEBUGFUNCTION, &CurlEasy::CurlDebugCallback);
    }
    FL_CURL_SET(SetPointer, CURLOPT_PRIVATE, this);
    FL_CURL_SET(SetText, CURLOPT_URL, data.Url().c_str());
    FL_CURL_SET(SetText, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    FL_CURL_SET(SetText, CURLOPT_REDIR_PROTOCOLS_STR,
                StartsOnHttps(data.Url()) ? kSecureRedirectProtocols : kAllowedProtocols);
    FL_CURL_SET(SetNumber, CURLOPT_CONNECTTIMEOUT_MS, DurationToCurlMilliseconds(parameters.connectTimeout));
    FL_CURL_SET(SetPointer, CURLOPT_WRITEDATA, this);
    FL_CURL_SET(SetFunction, CURLOPT_WRITEFUNCTION, &CurlEasy::CurlWriteCallback);
    FL_CURL_SET(SetPointer, CURLOPT_HEADERDATA, this);
    FL_CURL_SET(SetFunction, CURLOPT_HEADERFUNCTION, &CurlEasy::CurlHeaderCallback);
    FL_CURL_SET(SetPointer, CURLOPT_XFERINFODATA, this);
    FL_CURL_SET(SetFunction, CURLOPT_XFERINFOFUNCTION, &CurlEasy::CurlXferInfoCallback);
    FL_CURL_SET(SetNumber, CURLOPT_NOPROGRESS, 0L);
    FL_CURL_SET(SetNumber, CURLOPT_FOLLOWLOCATION, transfer.maxRedirects != 0 ? 1L : 0L);
    if (transfer.maxRedirects != 0) {
        FL_CURL_SET(SetNumber, CURLOPT_MAXREDIRS, static_cast<long>(transfer.maxRedirects));
    }
    if (transfer.forbidReuse) FL_CURL_SET(SetNumber, CURLOPT_FORBID_REUSE, 1L);
    const auto version = static_cast<uint32_t>(transfer.httpVersion);
    if (version >= static_cast<uint32_t>(HttpVersion::Http10) &&
        version <= static_cast<uint32_t>(HttpVersion::Http2PriorKnowledge)) {
        // Our numbering runs one above libcurl's CURL_HTTP_VERSION_1_0 ..
        // CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE.
        FL_CURL_SET(SetNumber, CURLOPT_HTTP_VERSION, static_cast<long>(version - 1));
    }
    FL_CURL_SET(SetNumber, CURLOPT_TIMEOUT_MS, DurationToCurlMilliseconds(transfer.timeout));
    BuildHeaderList(data);
    FL_CURL_SET(SetList, CURLOPT_HTTPHEADER, m_headerList);
    if (parameters.ipv4Only) FL_CURL_SET(SetNumber, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));

    switch (data.Method()) {
        case HttpMethod::Post:
        case HttpMethod::Put: {
            const bool put = data.Method() == HttpMethod::Put;
            const bool streamed = data.IsStreamed();
            const auto* body = reinterpret_cast<const char*>(data.BodyPointer());
            // An empty body in memory still gets a pointer: with none libcurl would read the body from its
            // default source, standard input.
            static char emptyBody[] = "";
            if (!streamed && body == nullptr) body = emptyBody;
            FL_CURL_SET(SetPointer, CURLOPT_POSTFIELDS, streamed ? nullptr : const_cast<char*>(body));
            FL_CURL_SET(SetOffset, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.BodyLength()));
            if (streamed) {
                FL_CURL_SET(SetPointer, CURLOPT_READDATA, this);
                FL_CURL_SET(SetFunction, CURLOPT_READFUNCTION, &CurlEasy::CurlReadCallback);
                if (put) {
                    FL_CURL_SET(SetNumber, CURLOPT_UPLOAD, 1L);
                } else {
                    FL_CURL_SET(SetNumber, CURLOPT_POST, 1L);
                }
                FL_CURL_SET(SetPointer, CURLOPT_SEEKDATA, this);
                FL_CURL_SET(SetFunction, CURLOPT_SEEKFUNCTION, &CurlEasy::CurlSeekCallback);
            } else if (put) {
                FL_CURL_SET(SetText, CURLOPT_CUSTOMREQUEST, "PUT");
            }
            break;
        }
        case HttpMethod::Connect:
            FL_CURL_SET(SetNumber, CURLOPT_CONNECT_ONLY, 1L);
            FL_CURL_SET(SetNumber, CURLOPT_HTTPPROXYTUNNEL, 1L);
            break;
        case HttpMethod::Delete:
            FL_CURL_SET(SetText, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpMethod::Get:
            break;
    }

    FL_CURL_SET(SetNumber, CURLOPT_PROXYAUTH,
                parameters.proxyAuthMethods ? static_cast<long>(*parameters.proxyAuthMethods)
                                            : kDefaultProxyAuthMethods);
    if (parameters.proxy) {
        const flhelper::ProxyOptions& proxy = *parameters.proxy;
        const std::string address =
            flstd::WideToUtf8Checked(flhelper::JoinHostPort(proxy.host, proxy.port), false);
        FL_CURL_SET(SetText, CURLOPT_PROXY, address.c_str());
        if (proxy.user) {
            const std::string user = flstd::WideToUtf8Checked(*proxy.user, false);
            FL_CURL_SET(SetText, CURLOPT_PROXYUSERNAME, user.c_str());
        }
        if (proxy.password) {
            // libcurl keeps a copy of its own; this one is wiped at once, also when libcurl refuses it.
            std::string password = flstd::WideToUtf8Checked(*proxy.password, false);
            const CURLcode result =
                setter.SetText(CURLOPT_PROXYPASSWORD, "CURLOPT_PROXYPASSWORD", password.c_str());
            flhelper::SecureWipe(password);
            if (!Accepted(result, "CURLOPT_PROXYPASSWORD")) return false;
        }
    }
    if (!CurlSSLPaths::SetCurlCAPaths(setter)) return false;
    if (parameters.checkRevocation && !CurlSSLPaths::SetCurlCrlFile(setter)) return false;
    if (!parameters.checkRevocation)
        FL_CURL_SET(SetNumber, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NO_REVOKE));
    FL_CURL_SET(SetNumber, CURLOPT_SSL_VERIFYPEER, parameters.verifyPeer ? 1L : 0L);
    FL_CURL_SET(SetNumber, CURLOPT_SSL_VERIFYHOST, kVerifyHostName);
    // TLS 1.0 and 1.1 are refused, whatever the library's or the server's preference.
    FL_CURL_SET(SetNumber, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!parameters.clientCertificateFile.empty()) {
        FL_CURL_SET(SetText, CURLOPT_SSLCERT, parameters.clientCertificateFile.c_str());
    }
    if (!parameters.clientKeyFile.empty())
        FL_CURL_SET(SetText, CURLOPT_SSLKEY, parameters.clientKeyFile.c_str());
    if (!parameters.clientKeyPassword.empty()) {
        FL_CURL_SET(SetText, CURLOPT_KEYPASSWD, parameters.clientKeyPassword.c_str());
    }
    if (!parameters.caFile.empty()) FL_CURL_SET(SetText, CURLOPT_CAINFO, parameters.caFile.c_str());
    return true;
}

std::optional<int32_t> CurlEasy::GetResponseCode() const {
    if (m_handle == nullptr) return std::nullopt;
    long code = 0;
    const CURLcode result = curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &code);
    if (result != CURLE_OK) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(
                L"CurlEasy::GetResponseCode() : curl_easy_getinfo(CURLINFO_RESPONSE_CODE) failed: %1%") %
                flstd::Utf8ToWide(curl_easy_strerror(result)));
        return std::nullopt;
    }
    return static_cast<int32_t>(code);
}

std::optional<int32_t> CurlEasy::GetConnectCode() const {
    if (m_handle == nullptr) return std::nullopt;
    long code = 0;
    const CURLcode result = curl_easy_getinfo(m_handle, CURLINFO_HTTP_CONNECTCODE, &code);
    if (result != CURLE_OK) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"CurlEasy::GetConnectCode() : "
                                     L"curl_easy_getinfo(CURLINFO_HTTP_CONNECTCODE) failed: %1%") %
                          flstd::Utf8ToWide(curl_easy_strerror(result)));
        return std::nullopt;
    }
    return static_cast<int32_t>(code);
}

std::optional<uint64_t> CurlEasy::GetDownloadSize() const {
    if (m_handle == nullptr) return std::nullopt;
    curl_off_t size = 0;
    const CURLcode result = curl_easy_getinfo(m_handle, CURLINFO_SIZE_DOWNLOAD_T, &size);
    if (result != CURLE_OK) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(
                L"CurlEasy::GetDownloadSize() : curl_easy_getinfo(CURLINFO_SIZE_DOWNLOAD) failed: %1%") %
                flstd::Utf8ToWide(curl_easy_strerror(result)));
        return std::nullopt;
    }
    if (size < 0) return std::nullopt;
    return static_cast<uint64_t>(size);
}

std::optional<uint64_t> CurlEasy::GetUploadSize() const {
    if (m_handle == nullptr) return std::nullopt;
    curl_off_t size = 0;
    const CURLcode result = curl_easy_getinfo(m_handle, CURLINFO_SIZE_UPLOAD_T, &size);
    if (result != CURLE_OK) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(
                L"CurlEasy::GetUploadSize() : curl_easy_getinfo(CURLINFO_SIZE_UPLOAD) failed: %1%") %
                flstd::Utf8ToWide(curl_easy_strerror(result)));
        return std::nullopt;
    }
    if (size < 0) return std::nullopt;
    return static_cast<uint64_t>(size);
}

void CurlEasy::ResumeRequestBody() {
    if (m_handle != nullptr) {
        const CURLcode result = curl_easy_pause(m_handle, CURLPAUSE_CONT);
        if (result != CURLE_OK) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(
                    L"CurlEasy::ResumeRequestBody() : curl_easy_pause(CURLPAUSE_CONT) failed: %1%") %
                    flstd::Utf8ToWide(curl_easy_strerror(result)));
        }
    }
    // Let libcurl continue at once instead of at its next time-out.
    if (m_multi) m_multi->RunMultiSocketActionTimeout();
}

std::optional<boost::asio::ip::tcp::socket> CurlEasy::ExtractConnectSocket() {
    if (!m_ownMulti || !m_multi || m_handle == nullptr) return std::nullopt;
    const std::shared_ptr<CurlMultiShared> multi = m_multi;
    std::optional<boost::asio::ip::tcp::socket> socket = multi->ExtractConnectSocketFor(*this);
    m_multi.reset();
    return socket;
}

size_t CurlEasy::CurlWriteCallback(char* data, size_t size, size_t count, void* userData) {
    auto* me = static_cast<CurlEasy*>(userData);
    if (me->m_handlers == nullptr) return 0;
    me->m_handlers->CurlWriteCallback(data, size * count);
    return size * count;
}

size_t CurlEasy::CurlHeaderCallback(char* data, size_t size, size_t count, void* userData) {
    auto* me = static_cast<CurlEasy*>(userData);
    if (me->m_handlers == nullptr) return 0;
    return me->m_handlers->CurlHeaderCallback(data, size * count);
}

size_t CurlEasy::CurlReadCallback(char* buffer, size_t size, size_t count, void* userData) {
    auto* me = static_cast<CurlEasy*>(userData);
    if (me->m_handlers == nullptr) return CURL_READFUNC_ABORT;
    return me->m_handlers->CurlReadCallback(buffer, size * count);
}

int CurlEasy::CurlXferInfoCallback(void* userData, curl_off_t downloadTotal, curl_off_t downloadNow,
                                   curl_off_t uploadTotal, curl_off_t uploadNow) {
    auto* me = static_cast<CurlEasy*>(userData);
    if (downloadTotal == 0 && downloadNow == 0 && uploadTotal == 0 && uploadNow == 0) return 0;
    if (me->m_handlers != nullptr) {
        me->m_handlers->CurlProgressCallback(downloadTotal, downloadNow, uploadTotal, uploadNow);
    }
    return 0;
}

int CurlEasy::CurlSeekCallback(void* userData, curl_off_t offset, int origin) {
    auto* me = static_cast<CurlEasy*>(userData);
    if (me->m_handlers == nullptr) return CURL_SEEKFUNC_FAIL;
    if (offset == 0 && origin == SEEK_SET) {
        return me->m_handlers->CurlRewindCallback() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
    }
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(
                      L"CurlEasy::CurlSeekCallback(): called with unexpected values! origin=%1% offset=%2%") %
                      origin % static_cast<int64_t>(offset));
    return CURL_SEEKFUNC_FAIL;
}

int CurlEasy::CurlDebugCallback(CURL* /*handle*/, curl_infotype kind, char* text, size_t size,
                                void* /*userData*/) {
    // Data and TLS traffic are not logged.
    if (kind != CURLINFO_TEXT && kind != CURLINFO_HEADER_IN && kind != CURLINFO_HEADER_OUT) return 0;
    if (GetLogLevel() > LogLevelVerbose) return 0;
    std::string_view view(text, text == nullptr ? 0 : size);
    // Trailing ASCII white space goes; the trim stops at the first byte that is not ASCII.
    while (!view.empty() && static_cast<unsigned char>(view.back()) < 128 &&
           IsAsciiSpace(static_cast<unsigned char>(view.back()))) {
        view.remove_suffix(1);
    }
    std::string line = kind == CURLINFO_TEXT ? std::string(view) : RedactHeaderLines(view);
    const wchar_t* what =
        kind == CURLINFO_TEXT ? L"output" : (kind == CURLINFO_HEADER_IN ? L"header in" : L"header out");
    LogFormat(boost::wformat(L"curl debug %1%: %2%") % what % flstd::Utf8ToWide(line), LogLevelVerbose);
    return 0;
}

}  // namespace flhttp
