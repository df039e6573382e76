// Easy-handle setup without a transfer: the options handed to libcurl, refused options, the callback
// trampolines, the verbose log and the CA/CRL path hooks.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Http/Curl/CurlEasy.h"
#include "Core/Http/Curl/CurlMultiShared.h"
#include "Core/Http/Curl/CurlSSLPaths.h"
#include "Core/Http/Interface/HttpRequestData.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "OptionRecorder.h"
#include "RecordingHandlers.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhttp::CurlEasy;
using flhttp::CurlMultiShared;
using flhttp::CurlOptionValue;
using flhttp::HttpHeaders;
using flhttp::HttpMethod;
using flhttp::HttpRequestData;
using flhttp::RequestParameters;

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Corvane)";

// A multi on an I/O context that runs only the calls the test hands to its strand (Setup attaches handles
// there, as a request does): nothing transfers.
class HttpCurlEasySetupTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_strand = std::make_shared<flasyncwrapper::AsioStrand>(m_io, "CurlTest");
        m_multi = CurlMultiShared::Create(m_strand);
        m_parameters = flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
    }

    void TearDown() override {
        flhttp::CurlSSLPaths::SetProviders({}, {}, {});
        m_multi.reset();
        // Runs the pending timer and the posted destruction of the multi.
        m_io.restart();
        m_io.run();
        fltest::CoreRuntime::TearDown();
    }

    // Runs the call on the multi's strand and returns its result: at once when already there, else as one
    // call handed to the strand, running the I/O context only until it has run.
    template <class Call>
    auto OnStrand(Call call) {
        if (m_strand->RunningInThisThread()) return call();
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
        m_io.restart();
        while (!result) m_io.run_one();
        if constexpr (!std::is_void_v<Result>) return std::move(*result);
    }

    bool SetUpEasy(CurlEasy& easy, const flhttp::TransferParameters& transfer, const HttpRequestData& data) {
        return OnStrand([&] { return easy.Setup(m_parameters, transfer, data); });
    }

    // Runs Setup with the fixture's parameters and returns what was recorded.
    fltest::OptionRecorder Record(const HttpRequestData& data, bool expectSuccess = true) {
        fltest::OptionRecorder recorder;
        CurlEasy easy(&m_handlers, m_multi);
        easy.SetOptionObserver(&recorder);
        EXPECT_EQ(SetUpEasy(easy, m_parameters.Transfer(), data), expectSuccess);
        return recorder;
    }

    boost::asio::io_context m_io;
    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::shared_ptr<CurlMultiShared> m_multi;
    RequestParameters m_parameters;
    fltest::RecordingHandlers m_handlers;
};

HttpRequestData Get(HttpHeaders headers = {}) {
    return HttpRequestData(HttpMethod::Get, "http://127.0.0.1:1/a", std::move(headers));
}

HttpRequestData InMemory(HttpMethod method, HttpHeaders headers = {}) {
    static const char body[] = "body";
    return HttpRequestData(method, "http://127.0.0.1:1/a", std::move(headers), body, 4);
}

HttpRequestData Streamed(HttpMethod method) {
    return HttpRequestData(method, "http://127.0.0.1:1/a", {}, HttpRequestData::StreamedBody{4});
}

int64_t NumberOf(const fltest::OptionRecorder& recorder, const std::string& name) {
    const auto value = recorder.Find(name);
    EXPECT_TRUE(value.has_value()) << name << " was not set";
    if (!value) return -1;
    EXPECT_EQ(value->kind, CurlOptionValue::Kind::Number) << name;
    return value->number;
}

std::string TextOf(const fltest::OptionRecorder& recorder, const std::string& name) {
    const auto value = recorder.Find(name);
    EXPECT_TRUE(value.has_value()) << name << " was not set";
    if (!value) return {};
    EXPECT_EQ(value->kind, CurlOptionValue::Kind::Text) << name;
    return value->text;
}

std::vector<std::string> HeaderListOf(const fltest::OptionRecorder& recorder) {
    const auto value = recorder.Find("CURLOPT_HTTPHEADER");
    EXPECT_TRUE(value.has_value());
    return value ? value->list : std::vector<std::string>{};
}

TEST_F(HttpCurlEasySetupTest, EveryRequestSendsTheUserAgentAndAllowsOnlyHttpSchemes) {
    for (const HttpMethod method :
         {HttpMethod::Get, HttpMethod::Delete, HttpMethod::Post, HttpMethod::Put, HttpMethod::Connect}) {
        SCOPED_TRACE(static_cast<int>(method));
        HttpRequestData data = method == HttpMethod::Post || method == HttpMethod::Put
                                   ? InMemory(method)
                                   : HttpRequestData(method, "127.0.0.1:1", {});
        const auto recorder = Record(data);
        EXPECT_EQ(TextOf(recorder, "CURLOPT_USERAGENT"), kUserAgent);
        EXPECT_EQ(TextOf(recorder, "CURLOPT_PROTOCOLS_STR"), "http,https");
        EXPECT_EQ(TextOf(recorder, "CURLOPT_REDIR_PROTOCOLS_STR"), "http,https");
        // The schemes are restricted together with the URL, before anything else about the transfer.
        EXPECT_EQ(recorder.IndexOf("CURLOPT_PROTOCOLS_STR"), recorder.IndexOf("CURLOPT_URL") + 1);
        EXPECT_EQ(recorder.IndexOf("CURLOPT_REDIR_PROTOCOLS_STR"), recorder.IndexOf("CURLOPT_URL") + 2);
        EXPECT_EQ(recorder.Entries().front().name, "CURLOPT_ERRORBUFFER");
    }
}

TEST_F(HttpCurlEasySetupTest, TransfersStartingOnHttpsRedirectOnlyToHttps) {
    struct Case {
        const char* url;
        const char* redirects;
    };
    for (const Case& c :
         {Case{"https://127.0.0.1:1/a", "https"}, Case{"HTTPS://127.0.0.1:1/a", "https"},
          Case{"https:127.0.0.1:1/a", "https"}, Case{"http://127.0.0.1:1/a", "http,https"},
          Case{"127.0.0.1:1/a", "http,https"}, Case{"httpsx://127.0.0.1:1/a", "http,https"}}) {
        SCOPED_TRACE(c.url);
        const auto recorder = Record(HttpRequestData(HttpMethod::Get, c.url, {}));
        EXPECT_EQ(TextOf(recorder, "CURLOPT_PROTOCOLS_STR"), "http,https");
        EXPECT_EQ(TextOf(recorder, "CURLOPT_REDIR_PROTOCOLS_STR"), c.redirects);
    }
}

TEST_F(HttpCurlEasySetupTest, TlsChecksTheHostNameAndNeedsVersion12) {
    for (const bool verifyPeer : {true, false}) {
        SCOPED_TRACE(verifyPeer);
        m_parameters.verifyPeer = verifyPeer;
        const auto recorder = Record(Get());
        EXPECT_EQ(NumberOf(recorder, "CURLOPT_SSL_VERIFYHOST"), 2);
        EXPECT_EQ(NumberOf(recorder, "CURLOPT_SSLVERSION"), CURL_SSLVERSION_TLSv1_2);
    }
}

TEST_F(HttpCurlEasySetupTest, DefaultRecordSetsTheBaseOptionsInOrder) {
    const auto recorder = Record(Get());
    const std::vector<std::string> expected = {"CURLOPT_ERRORBUFFER",       "CURLOPT_USERAGENT",
                                               "CURLOPT_PRIVATE",           "CURLOPT_URL",
                                               "CURLOPT_PROTOCOLS_STR",     "CURLOPT_REDIR_PROTOCOLS_STR",
                                               "CURLOPT_CONNECTTIMEOUT_MS", "CURLOPT_WRITEDATA",
                                               "CURLOPT_WRITEFUNCTION",     "CURLOPT_HEADERDATA",
                                               "CURLOPT_HEADERFUNCTION",    "CURLOPT_XFERINFODATA",
                                               "CURLOPT_XFERINFOFUNCTION",  "CURLOPT_NOPROGRESS",
                                               "CURLOPT_FOLLOWLOCATION",    "CURLOPT_TIMEOUT_MS",
                                               "CURLOPT_HTTPHEADER",        "CURLOPT_PROXYAUTH",
                                               "CURLOPT_SSL_OPTIONS",       "CURLOPT_SSL_VERIFYPEER",
                                               "CURLOPT_SSL_VERIFYHOST",    "CURLOPT_SSLVERSION"};
    EXPECT_EQ(recorder.Names(), expected);
    EXPECT_EQ(NumberOf(recorder, "CURLOPT_CONNECTTIMEOUT_MS"), 6000);
    EXPECT_EQ(NumberOf(recorder, "CURLOPT_NOPROGRESS"), 0);
    EXPECT_EQ(NumberOf(recorder, "CURLOPT_SSL_VERIFYPEER"), 1);
    EXPECT_EQ(TextOf(recorder, "CURLOPT_URL"), "http://127.0.0.1:1/a");
}

struct OptionCase {
    const char* name;
    std::function<void(RequestParameters&)> adjust;
    std::function<HttpRequestData()> data;
    std::function<void(const fltest::OptionRecorder&)> check;
};

TEST_F(HttpCurlEasySetupTest, OptionTable) {
    const std::vector<OptionCase> cases = {
        {"Get without headers: empty list, no Expect", nullptr, [] { return Get(); },
         [](const auto& r) { EXPECT_TRUE(HeaderListOf(r).empty()); }},
        {"Get keeps its headers in order", nullptr,
         [] {
             return Get({{"X-B", "2"}, {"x-a", "1"}});
         },
         [](const auto& r) {
             EXPECT_EQ(HeaderListOf(r), (std::vector<std::string>{"X-B: 2", "x-a: 1"}));
         }},
        {"Post without headers: only Expect:", nullptr, [] { return InMemory(HttpMethod::Post); },
         [](const auto& r) { EXPECT_EQ(HeaderListOf(r), std::vector<std::string>{"Expect:"}); }},
        {"Delete gets Expect: first", nullptr,
         [] {
             return HttpRequestData(HttpMethod::Delete, "http://127.0.0.1:1/a", {{"X-A", "1"}});
         },
         [](const auto& r) {
             EXPECT_EQ(HeaderListOf(r), (std::vector<std::string>{"Expect:", "X-A: 1"}));
             EXPECT_EQ(TextOf(r, "CURLOPT_CUSTOMREQUEST"), "DELETE");
         }},
        {"Post with its own expect header gets no second one", nullptr,
         [] {
             return InMemory(HttpMethod::Post, {{"expect", "100-continue"}});
         },
         [](const auto& r) { EXPECT_EQ(HeaderListOf(r), std::vector<std::string>{"expect: 100-continue"}); }},
        {"maxRedirects 0", nullptr, [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_FOLLOWLOCATION"), 0);
             EXPECT_FALSE(r.Has("CURLOPT_MAXREDIRS"));
         }},
        {"maxRedirects 5", [](auto& p) { p.maxRedirects = 5; }, [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_FOLLOWLOCATION"), 1);
             EXPECT_EQ(NumberOf(r, "CURLOPT_MAXREDIRS"), 5);
         }},
        {"forbidReuse", [](auto& p) { p.forbidReuse = true; }, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_FORBID_REUSE"), 1); }},
        {"httpVersion 0", [](auto& p) { p.httpVersion = flhttp::HttpVersion::Default0; },
         [] { return Get(); }, [](const auto& r) { EXPECT_FALSE(r.Has("CURLOPT_HTTP_VERSION")); }},
        {"httpVersion 1", [](auto& p) { p.httpVersion = flhttp::HttpVersion::Default; }, [] { return Get(); },
         [](const auto& r) { EXPECT_FALSE(r.Has("CURLOPT_HTTP_VERSION")); }},
        {"httpVersion 7", [](auto& p) { p.httpVersion = static_cast<flhttp::HttpVersion>(7); },
         [] { return Get(); }, [](const auto& r) { EXPECT_FALSE(r.Has("CURLOPT_HTTP_VERSION")); }},
        {"httpVersion 2", [](auto& p) { p.httpVersion = flhttp::HttpVersion::Http10; }, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_HTTP_VERSION"), CURL_HTTP_VERSION_1_0); }},
        {"httpVersion 3", [](auto& p) { p.httpVersion = flhttp::HttpVersion::Http11; }, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_HTTP_VERSION"), CURL_HTTP_VERSION_1_1); }},
        {"httpVersion 6", [](auto& p) { p.httpVersion = flhttp::HttpVersion::Http2PriorKnowledge; },
         [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_HTTP_VERSION"), CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE);
         }},
        {"timeout 15 s", nullptr, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_TIMEOUT_MS"), 15000); }},
        {"timeout not-a-date-time", [](auto& p) { p.timeout = boost::posix_time::not_a_date_time; },
         [] { return Get(); }, [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_TIMEOUT_MS"), 0); }},
        {"streamed Put", nullptr, [] { return Streamed(HttpMethod::Put); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_UPLOAD"), 1);
             EXPECT_TRUE(r.Has("CURLOPT_READFUNCTION"));
             EXPECT_TRUE(r.Has("CURLOPT_SEEKFUNCTION"));
             EXPECT_EQ(NumberOf(r, "CURLOPT_POSTFIELDSIZE_LARGE"), 4);
             EXPECT_FALSE(r.Has("CURLOPT_CUSTOMREQUEST"));
             EXPECT_FALSE(r.Has("CURLOPT_POST"));
         }},
        {"streamed Post", nullptr, [] { return Streamed(HttpMethod::Post); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_POST"), 1);
             EXPECT_LT(r.IndexOf("CURLOPT_READFUNCTION"), r.IndexOf("CURLOPT_POST"));
             EXPECT_LT(r.IndexOf("CURLOPT_POST"), r.IndexOf("CURLOPT_SEEKFUNCTION"));
             EXPECT_FALSE(r.Has("CURLOPT_UPLOAD"));
         }},
        {"Put from memory", nullptr, [] { return InMemory(HttpMethod::Put); },
         [](const auto& r) {
             EXPECT_EQ(TextOf(r, "CURLOPT_CUSTOMREQUEST"), "PUT");
             EXPECT_FALSE(r.Has("CURLOPT_UPLOAD"));
             EXPECT_FALSE(r.Has("CURLOPT_READFUNCTION"));
             EXPECT_EQ(NumberOf(r, "CURLOPT_POSTFIELDSIZE_LARGE"), 4);
         }},
        {"Post from memory", nullptr, [] { return InMemory(HttpMethod::Post); },
         [](const auto& r) {
             EXPECT_NE(r.Find("CURLOPT_POSTFIELDS")->pointer, nullptr);
             EXPECT_FALSE(r.Has("CURLOPT_CUSTOMREQUEST"));
             EXPECT_FALSE(r.Has("CURLOPT_POST"));
         }},
        {"Connect", nullptr, [] { return HttpRequestData(HttpMethod::Connect, "example.test:443", {}); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_CONNECT_ONLY"), 1);
             EXPECT_EQ(NumberOf(r, "CURLOPT_HTTPPROXYTUNNEL"), 1);
             EXPECT_EQ(r.IndexOf("CURLOPT_HTTPPROXYTUNNEL"), r.IndexOf("CURLOPT_CONNECT_ONLY") + 1);
         }},
        {"proxy ::1 port 3128", [](auto& p) { p.proxy = flhelper::ProxyOptions(L"::1", 3128); },
         [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(TextOf(r, "CURLOPT_PROXY"), "[::1]:3128");
             EXPECT_FALSE(r.Has("CURLOPT_PROXYUSERNAME"));
         }},
        {"proxy with a user, without a password",
         [](auto& p) { p.proxy = flhelper::ProxyOptions(L"proxy.test", 8080, std::wstring(L"user")); },
         [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(TextOf(r, "CURLOPT_PROXY"), "proxy.test:8080");
             EXPECT_EQ(TextOf(r, "CURLOPT_PROXYUSERNAME"), "user");
             EXPECT_FALSE(r.Has("CURLOPT_PROXYPASSWORD"));
         }},
        {"proxy with user and password",
         [](auto& p) {
             p.proxy =
                 flhelper::ProxyOptions(L"proxy.test", 8080, std::wstring(L"user"), std::wstring(L"pw"));
         },
         [] { return Get(); }, [](const auto& r) { EXPECT_EQ(TextOf(r, "CURLOPT_PROXYPASSWORD"), "pw"); }},
        {"no proxy", nullptr, [] { return Get(); },
         [](const auto& r) { EXPECT_FALSE(r.Has("CURLOPT_PROXY")); }},
        {"proxyAuthMethods absent", nullptr, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_PROXYAUTH"), 15); }},
        {"proxyAuthMethods 1", [](auto& p) { p.proxyAuthMethods = 1; }, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_PROXYAUTH"), 1); }},
        {"checkRevocation false", nullptr, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_SSL_OPTIONS"), CURLSSLOPT_NO_REVOKE); }},
        {"checkRevocation true", [](auto& p) { p.checkRevocation = true; }, [] { return Get(); },
         [](const auto& r) {
             EXPECT_FALSE(r.Has("CURLOPT_SSL_OPTIONS"));
             EXPECT_FALSE(r.Has("CURLOPT_CRLFILE"));
         }},
        {"ipv4Only", [](auto& p) { p.ipv4Only = true; }, [] { return Get(); },
         [](const auto& r) { EXPECT_EQ(NumberOf(r, "CURLOPT_IPRESOLVE"), CURL_IPRESOLVE_V4); }},
        {"not ipv4Only", nullptr, [] { return Get(); },
         [](const auto& r) { EXPECT_FALSE(r.Has("CURLOPT_IPRESOLVE")); }},
        {"verbose logging", [](auto& p) { p.verboseLogging = true; }, [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_VERBOSE"), 1);
             EXPECT_EQ(r.IndexOf("CURLOPT_VERBOSE"), r.IndexOf("CURLOPT_USERAGENT") + 1);
             EXPECT_EQ(r.IndexOf("CURLOPT_DEBUGFUNCTION"), r.IndexOf("CURLOPT_VERBOSE") + 1);
         }},
        {"TLS files",
         [](auto& p) {
             p.verifyPeer = false;
             p.clientCertificateFile = "client.pem";
             p.clientKeyFile = "client.key";
             p.clientKeyPassword = "secret";
             p.caFile = "ca.pem";
         },
         [] { return Get(); },
         [](const auto& r) {
             EXPECT_EQ(NumberOf(r, "CURLOPT_SSL_VERIFYPEER"), 0);
             EXPECT_EQ(TextOf(r, "CURLOPT_SSLCERT"), "client.pem");
             EXPECT_EQ(TextOf(r, "CURLOPT_SSLKEY"), "client.key");
             EXPECT_EQ(TextOf(r, "CURLOPT_KEYPASSWD"), "secret");
             EXPECT_EQ(TextOf(r, "CURLOPT_CAINFO"), "ca.pem");
             EXPECT_EQ(r.Entries().back().name, "CURLOPT_CAINFO");
         }},
    };
    for (const OptionCase& item : cases) {
        SCOPED_TRACE(item.name);
        m_parameters = flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
        if (item.adjust) item.adjust(m_parameters);
        item.check(Record(item.data()));
    }
}

TEST_F(HttpCurlEasySetupTest, TransferParametersOverrideTheClientsOnes) {
    flhttp::TransferParameters transfer = m_parameters.Transfer();
    transfer.maxRedirects = 2;
    transfer.timeout = boost::posix_time::milliseconds(1500);
    m_parameters.maxRedirects = 9;
    fltest::OptionRecorder recorder;
    CurlEasy easy(&m_handlers, m_multi);
    easy.SetOptionObserver(&recorder);
    ASSERT_TRUE(SetUpEasy(easy, transfer, Get()));
    EXPECT_EQ(NumberOf(recorder, "CURLOPT_MAXREDIRS"), 2);
    EXPECT_EQ(NumberOf(recorder, "CURLOPT_TIMEOUT_MS"), 1500);
}

TEST_F(HttpCurlEasySetupTest, RefusedOptionIsLoggedAndReturnsTheHandleToThePool) {
    fltest::LogCapture log;
    for (const char* option :
         {"CURLOPT_USERAGENT", "CURLOPT_HTTPHEADER", "CURLOPT_PROXYPASSWORD", "CURLOPT_CAINFO"}) {
        SCOPED_TRACE(option);
        log.Clear();
        m_parameters.caFile = "ca.pem";
        m_parameters.proxy =
            flhelper::ProxyOptions(L"proxy.test", 8080, std::wstring(L"u"), std::wstring(L"pw"));
        fltest::OptionRecorder recorder;
        recorder.Refuse(option, CURLE_UNKNOWN_OPTION);
        CurlEasy easy(&m_handlers, m_multi);
        easy.SetOptionObserver(&recorder);
        EXPECT_FALSE(SetUpEasy(easy, m_parameters.Transfer(), Get()));
        EXPECT_EQ(recorder.Entries().back().name, option) << "nothing is set after the refusal";
        EXPECT_TRUE(log.Contains(LogLevelError, L"CurlEasy::Setup(): curl_easy_setopt(" +
                                                    std::wstring(option, option + std::strlen(option)) +
                                                    L") failed: " +
                                                    L"An unknown option was passed in to libcurl"))
            << log.Text();
        EXPECT_EQ(easy.GetHandle(), nullptr);
        EXPECT_EQ(m_multi->PooledHandles(), 1u);
    }
}

TEST_F(HttpCurlEasySetupTest, SetupTakesThePooledHandle) {
    CURL* first = nullptr;
    {
        CurlEasy easy(&m_handlers, m_multi);
        ASSERT_TRUE(SetUpEasy(easy, m_parameters.Transfer(), Get()));
        first = easy.GetHandle();
        ASSERT_NE(first, nullptr);
    }
    EXPECT_TRUE(m_multi->IsPooled(first));
    CurlEasy easy(&m_handlers, m_multi);
    ASSERT_TRUE(SetUpEasy(easy, m_parameters.Transfer(), Get()));
    EXPECT_EQ(easy.GetHandle(), first);
    EXPECT_FALSE(m_multi->IsPooled(first));
}

TEST_F(HttpCurlEasySetupTest, SeekCallbackRewindsOnlyToTheStart) {
    fltest::LogCapture log;
    CurlEasy easy(&m_handlers, m_multi);
    m_handlers.rewindSucceeds = true;
    EXPECT_EQ(CurlEasy::CurlSeekCallback(&easy, 0, SEEK_SET), CURL_SEEKFUNC_OK);
    m_handlers.rewindSucceeds = false;
    EXPECT_EQ(CurlEasy::CurlSeekCallback(&easy, 0, SEEK_SET), CURL_SEEKFUNC_FAIL);
    EXPECT_FALSE(log.Contains(L"unexpected values"));

    m_handlers.rewindSucceeds = true;
    EXPECT_EQ(CurlEasy::CurlSeekCallback(&easy, 10, SEEK_SET), CURL_SEEKFUNC_FAIL);
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"CurlEasy::CurlSeekCallback(): called with unexpected values! origin=0 offset=10"));
    EXPECT_EQ(CurlEasy::CurlSeekCallback(&easy, 0, SEEK_CUR), CURL_SEEKFUNC_FAIL);
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"CurlEasy::CurlSeekCallback(): called with unexpected values! origin=1 offset=0"));

    easy.ClearHandlers();
    EXPECT_EQ(CurlEasy::CurlSeekCallback(&easy, 0, SEEK_SET), CURL_SEEKFUNC_FAIL);
}

TEST_F(HttpCurlEasySetupTest, TrampolinesForwardUntilTheHandlersAreCleared) {
    CurlEasy easy(&m_handlers, m_multi);
    char data[] = "abc";
    EXPECT_EQ(CurlEasy::CurlWriteCallback(data, 1, 3, &easy), 3u);
    EXPECT_EQ(m_handlers.body, "abc");
    EXPECT_EQ(CurlEasy::CurlHeaderCallback(data, 3, 1, &easy), 3u);
    ASSERT_EQ(m_handlers.headerLines.size(), 1u);
    m_handlers.requestBody = "xy";
    char buffer[8] = {};
    EXPECT_EQ(CurlEasy::CurlReadCallback(buffer, 1, sizeof buffer, &easy), 2u);

    EXPECT_EQ(CurlEasy::CurlXferInfoCallback(&easy, 0, 0, 0, 0), 0);
    EXPECT_FALSE(m_handlers.progressReported) << "all-zero progress is not forwarded";
    EXPECT_EQ(CurlEasy::CurlXferInfoCallback(&easy, 0, 0, 0, 1), 0);
    EXPECT_TRUE(m_handlers.progressReported);

    easy.ClearHandlers();
    m_handlers.body.clear();
    m_handlers.progressReported = false;
    EXPECT_EQ(CurlEasy::CurlWriteCallback(data, 1, 3, &easy), 0u);
    EXPECT_EQ(CurlEasy::CurlHeaderCallback(data, 1, 3, &easy), 0u);
    EXPECT_EQ(CurlEasy::CurlReadCallback(buffer, 1, sizeof buffer, &easy),
              static_cast<size_t>(CURL_READFUNC_ABORT));
    EXPECT_EQ(CurlEasy::CurlXferInfoCallback(&easy, 5, 5, 5, 5), 0) << "progress continues";
    EXPECT_TRUE(m_handlers.body.empty());
    EXPECT_FALSE(m_handlers.progressReported);
}

TEST_F(HttpCurlEasySetupTest, DebugCallbackLogsTextAndHeadersButNoSecrets) {
    fltest::LogCapture log;
    const auto debug = [](curl_infotype kind, std::string text) {
        EXPECT_EQ(CurlEasy::CurlDebugCallback(nullptr, kind, text.data(), text.size(), nullptr), 0);
    };
    debug(CURLINFO_TEXT, "Connected\r\n");
    EXPECT_TRUE(log.Contains(LogLevelVerbose, L"curl debug output: Connected")) << log.Text();
    EXPECT_FALSE(log.Contains(L"Connected\r"));

    log.Clear();
    for (const curl_infotype kind :
         {CURLINFO_DATA_IN, CURLINFO_DATA_OUT, CURLINFO_SSL_DATA_IN, CURLINFO_SSL_DATA_OUT}) {
        debug(kind, "payload\n");
    }
    EXPECT_EQ(log.Text().find("curl debug"), std::string::npos) << log.Text();

    struct SecretCase {
        curl_infotype kind;
        std::string line;
        std::wstring kept;
        std::string secret;
    };
    const std::vector<SecretCase> secrets = {
        {CURLINFO_HEADER_OUT, "Proxy-Authorization: Basic dXNlcjpwYXNz\r\n",
         L"curl debug header out: Proxy-Authorization:", "dXNlcjpwYXNz"},
        {CURLINFO_HEADER_OUT, "authorization: Bearer tok3n\r\n", L"curl debug header out: authorization:",
         "tok3n"},
        {CURLINFO_HEADER_OUT, "COOKIE: session=abc123\r\n", L"curl debug header out: COOKIE:", "abc123"},
        {CURLINFO_HEADER_IN, "Set-Cookie: id=s3cr3t; Path=/\r\n", L"curl debug header in: Set-Cookie:",
         "s3cr3t"},
    };
    for (const SecretCase& item : secrets) {
        SCOPED_TRACE(item.line);
        log.Clear();
        debug(item.kind, item.line);
        EXPECT_TRUE(log.Contains(LogLevelVerbose, item.kept)) << log.Text();
        EXPECT_EQ(log.Text().find(item.secret), std::string::npos) << log.Text();
    }

    // A whole request block: only the secret value goes; the other lines stay as they are.
    log.Clear();
    debug(CURLINFO_HEADER_OUT,
          "GET / HTTP/1.1\r\nHost: example.test\r\nProxy-Authorization: Basic dXNlcjpwYXNz\r\nAccept: "
          "*/*\r\n\r\n");
    EXPECT_TRUE(
        log.Contains(L"curl debug header out: GET / HTTP/1.1\r\nHost: example.test\r\nProxy-Authorization:"));
    EXPECT_TRUE(log.Contains(L"\r\nAccept: */*"));
    EXPECT_EQ(log.Text().find("dXNlcjpwYXNz"), std::string::npos);

    // Nothing at all above level 70.
    log.Clear();
    SetLogLevel(LogLevelInfo);
    debug(CURLINFO_TEXT, "Connected\r\n");
    EXPECT_EQ(log.Text().find("curl debug"), std::string::npos);
}

TEST_F(HttpCurlEasySetupTest, CaAndCrlPathsComeOnlyFromInstalledProviders) {
    fltest::OptionRecorder recorder;
    CurlEasy easy(&m_handlers, m_multi);
    ASSERT_TRUE(SetUpEasy(easy, m_parameters.Transfer(), Get()));
    {
        flhttp::CurlOptionSetter setter(easy.GetHandle(), &recorder);
        EXPECT_TRUE(flhttp::CurlSSLPaths::SetCurlCAPaths(setter));
        EXPECT_TRUE(flhttp::CurlSSLPaths::SetCurlCrlFile(setter));
        EXPECT_TRUE(recorder.Entries().empty()) << "no provider, nothing set";
    }
    for (const std::wstring directory : {L"/d", L"/d/"}) {
        flhttp::CurlSSLPaths::SetProviders([directory] { return directory; },
                                           [] { return std::wstring(L"ca.pem"); },
                                           [] { return std::wstring(L"crl.pem"); });
        EXPECT_EQ(flhttp::CurlSSLPaths::GetCAPath(), "/d/ca.pem");
        EXPECT_EQ(flhttp::CurlSSLPaths::GetCrlPath(), "/d/crl.pem");
    }
    flhttp::CurlSSLPaths::SetProviders([] { return std::wstring(); }, [] { return std::wstring(L"ca.pem"); },
                                       {});
    EXPECT_EQ(flhttp::CurlSSLPaths::GetCAPath(), "ca.pem");
    EXPECT_EQ(flhttp::CurlSSLPaths::GetCrlPath(), "");

    // Installed, they reach every handle: the CRL file only with revocation checks on.
    flhttp::CurlSSLPaths::SetProviders([] { return std::wstring(L"/d"); },
                                       [] { return std::wstring(L"ca.pem"); },
                                       [] { return std::wstring(L"crl.pem"); });
    const auto plain = Record(Get());
    EXPECT_EQ(TextOf(plain, "CURLOPT_CAINFO"), "/d/ca.pem");
    EXPECT_FALSE(plain.Has("CURLOPT_CRLFILE"));
    m_parameters.checkRevocation = true;
    const auto checked = Record(Get());
    EXPECT_EQ(TextOf(checked, "CURLOPT_CRLFILE"), "/d/crl.pem");
    EXPECT_LT(checked.IndexOf("CURLOPT_CAINFO"), checked.IndexOf("CURLOPT_CRLFILE"));
    // A refused path fails the setup with the hook's own line.
    fltest::LogCapture log;
    fltest::OptionRecorder refusing;
    refusing.Refuse("CURLOPT_CRLFILE", CURLE_NOT_BUILT_IN);
    CurlEasy failing(&m_handlers, m_multi);
    failing.SetOptionObserver(&refusing);
    EXPECT_FALSE(SetUpEasy(failing, m_parameters.Transfer(), Get()));
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CurlSSLPaths::SetCurlCrlFile: curl_easy_setopt(CURLOPT_CRLFILE) failed: "))
        << log.Text();
    EXPECT_FALSE(log.Contains(L"CurlEasy::Setup(): curl_easy_setopt(CURLOPT_CRLFILE)"));
}

TEST_F(HttpCurlEasySetupTest, GettersAreEmptyWithoutAHandle) {
    CurlEasy easy(&m_handlers, m_multi);
    EXPECT_FALSE(easy.GetResponseCode());
    EXPECT_FALSE(easy.GetConnectCode());
    EXPECT_FALSE(easy.GetDownloadSize());
    EXPECT_FALSE(easy.GetUploadSize());
    EXPECT_FALSE(easy.ExtractConnectSocket());
    EXPECT_EQ(easy.GetErrorText(), "");
}

}  // namespace
