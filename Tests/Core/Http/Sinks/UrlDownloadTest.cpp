// URL downloads on the shared I/O service, against the loopback HTTP peer.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Curl/CurlSSLPaths.h"
#include "Core/Http/Sinks/UrlDownload.h"
#include "Peers/HttpTestServer.h"
#include "Peers/TestCertificateAuthority.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "WaitFor.h"

namespace {

using flhttp::UrlDownload;
using flhttp::UrlDownloadStatusCode;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;

struct Report {
    UrlDownloadStatusCode status;
    std::wstring errorText;
};

// What one download reported. Shared with the callbacks, which may outlive the test's references.
struct Recorder {
    std::mutex mutex;
    std::string data;
    std::vector<Report> reports;
    std::promise<void> firstReport;

    std::vector<Report> Reports() {
        std::lock_guard<std::mutex> lock(mutex);
        return reports;
    }
    std::string Data() {
        std::lock_guard<std::mutex> lock(mutex);
        return data;
    }
};

class HttpUrlDownloadTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        m_settings =
            std::make_unique<flhelper::Settings>(L"TestSettings", 0, flhelper::Settings::ConverterList{});
    }
    void TearDown() override {
        m_settings.reset();
        fltest::CoreRuntime::TearDown();
    }

    std::shared_ptr<UrlDownload> MakeDownload() { return UrlDownload::Create(std::nullopt, *m_settings); }

    // Starts the download; the callbacks record into the returned recorder. onData runs on the download's
    // strand after each chunk was recorded.
    std::shared_ptr<Recorder> Start(const std::shared_ptr<UrlDownload>& download, const std::string& url,
                                    uint32_t timeoutSeconds = 10, std::function<void()> onData = {}) {
        auto recorder = std::make_shared<Recorder>();
        download->DownloadFile(
            url,
            [recorder, onData](const flstd::ByteArrayTuple& data) {
                {
                    std::lock_guard<std::mutex> lock(recorder->mutex);
                    recorder->data.append(reinterpret_cast<const char*>(data.second.get()), data.first);
                }
                if (onData) onData();
            },
            [recorder](UrlDownloadStatusCode status, const std::wstring& errorText) {
                std::lock_guard<std::mutex> lock(recorder->mutex);
                recorder->reports.push_back({status, errorText});
                if (recorder->reports.size() == 1) recorder->firstReport.set_value();
            },
            timeoutSeconds);
        return recorder;
    }

    // Drops the test's reference and waits until the download is gone: then every report it could make
    // has been made.
    static void ReleaseAndWait(std::shared_ptr<UrlDownload>& download) {
        std::weak_ptr<UrlDownload> weak = download;
        download.reset();
        ASSERT_TRUE(fltest::WaitFor([&] { return weak.expired(); }));
    }

    static void WaitForReport(Recorder& recorder) {
        ASSERT_EQ(recorder.firstReport.get_future().wait_for(std::chrono::seconds(20)),
                  std::future_status::ready);
    }

    HttpTestServer m_server;
    std::unique_ptr<flhelper::Settings> m_settings;
};

TEST_F(HttpUrlDownloadTest, CreateAdjustsTheDefaultRecord) {
    const flhelper::ProxyOptions proxy{};
    const flstd::nn<std::shared_ptr<UrlDownload>> download = UrlDownload::Create(proxy, *m_settings);
    const flhttp::RequestParameters defaults = flhttp::InitDefaultRequestParameters(*m_settings);

    flhttp::RequestParameters expected = defaults;
    expected.proxy = proxy;
    expected.connectTimeout = boost::posix_time::seconds(10);
    expected.maxRedirects = 10;
    expected.checkRevocation = true;
    EXPECT_EQ(download->GetParameters(), expected);
}

TEST_F(HttpUrlDownloadTest, SucceedsOnceThroughRedirects) {
    m_server.Route("/final", HttpTestResponse::Ok("payload"));
    const std::string start = m_server.AddRedirectChain("/hop", 2, "/final");

    fltest::LogCapture log;
    auto download = MakeDownload();
    const auto recorder = Start(download, m_server.Url(start));
    WaitForReport(*recorder);
    ReleaseAndWait(download);

    const auto reports = recorder->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, UrlDownloadStatusCode::Succeeded);
    EXPECT_EQ(recorder->Data(), "payload");
    EXPECT_TRUE(log.Contains(LogLevelInfo,
                             L"UrlDownload::TransferFinishedCbInternal: result = 1, responseCode = 200"))
        << log.Text();
}

TEST_F(HttpUrlDownloadTest, ErrorStatusFailsOnceAtTheFirstChunk) {
    m_server.Route("/missing", HttpTestResponse::Status(404, "not here, sorry"));

    fltest::LogCapture log;
    auto download = MakeDownload();
    const auto recorder = Start(download, m_server.Url("/missing"));
    WaitForReport(*recorder);
    ReleaseAndWait(download);

    const auto reports = recorder->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, UrlDownloadStatusCode::Failed);
    EXPECT_EQ(reports[0].errorText, L"");
    EXPECT_EQ(recorder->Data(), "");
    // The end of the transfer came later and reported nothing more.
    EXPECT_TRUE(log.Contains(L"UrlDownload::TransferFinishedCbInternal: result = 1, responseCode = 404"))
        << log.Text();
}

TEST_F(HttpUrlDownloadTest, SilentPeerFailsWithTheErrorText) {
    // The first piece comes at once, then the peer says nothing for much longer than the time-out.
    m_server.Route("/silent", HttpTestResponse::Slow("firstlast", 5, std::chrono::seconds(30)));

    auto download = MakeDownload();
    const auto recorder = Start(download, m_server.Url("/silent"), 1);
    WaitForReport(*recorder);
    ReleaseAndWait(download);

    const auto reports = recorder->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, UrlDownloadStatusCode::Failed);
    EXPECT_FALSE(reports[0].errorText.empty());
    EXPECT_EQ(recorder->Data(), "first");
}

TEST_F(HttpUrlDownloadTest, RedirectToLocalFileFailsWithoutData) {
    m_server.Route("/evil", HttpTestResponse::Redirect("file:///etc/passwd"));

    auto download = MakeDownload();
    const auto recorder = Start(download, m_server.Url("/evil"));
    WaitForReport(*recorder);
    ReleaseAndWait(download);

    const auto reports = recorder->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, UrlDownloadStatusCode::Failed);
    EXPECT_EQ(recorder->Data(), "");
}

TEST_F(HttpUrlDownloadTest, DownloadsStartingOnHttpsFollowRedirectsOnlyToHttps) {
    // Downloads use the CA bundle of the path hooks; here it is the test CA.
    fltest::peers::TestCertificateAuthority ca;
    const std::wstring caFile = flstd::Utf8ToWide(ca.CaFile());
    flhttp::CurlSSLPaths::SetProviders({}, [caFile] { return caFile; }, {});
    struct ProvidersGuard {
        ~ProvidersGuard() { flhttp::CurlSSLPaths::SetProviders({}, {}, {}); }
    } providersGuard;

    HttpTestServer::Options options;
    options.tls = ca.ServerConfig();
    HttpTestServer secure(options);
    HttpTestServer& plain = m_server;
    plain.Route("/file", HttpTestResponse::Ok("plain file"));
    secure.Route("/file", HttpTestResponse::Ok("secure file"));
    secure.Route("/down", HttpTestResponse::Redirect(plain.Url("/file")));
    secure.Route("/across", HttpTestResponse::Redirect(secure.Url("/file")));
    plain.Route("/along", HttpTestResponse::Redirect(plain.Url("/file")));
    plain.Route("/up", HttpTestResponse::Redirect(secure.Url("/file")));

    struct Case {
        const char* name;
        std::string url;
        UrlDownloadStatusCode status;
        std::string data;
        bool plainPeerAsked;
    };
    const std::vector<Case> cases = {
        {"https to http", secure.Url("/down"), UrlDownloadStatusCode::Failed, "", false},
        {"https to https", secure.Url("/across"), UrlDownloadStatusCode::Succeeded, "secure file", false},
        {"http to http", plain.Url("/along"), UrlDownloadStatusCode::Succeeded, "plain file", true},
        {"http to https", plain.Url("/up"), UrlDownloadStatusCode::Succeeded, "secure file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plain.ClearAccessLog();
        secure.ClearAccessLog();
        auto download = MakeDownload();
        const auto recorder = Start(download, c.url);
        WaitForReport(*recorder);
        ReleaseAndWait(download);

        const auto reports = recorder->Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].status, c.status);
        EXPECT_EQ(recorder->Data(), c.data);
        EXPECT_EQ(!plain.AccessLog().empty(), c.plainPeerAsked) << plain.FormatAccessLog();
    }
}

TEST_F(HttpUrlDownloadTest, ShutdownWhileRunningReportsCancelledOnce) {
    m_server.Route("/slow", HttpTestResponse::Slow(std::string(64, 's'), 1, std::chrono::milliseconds(200)));

    auto download = MakeDownload();
    std::promise<void> firstChunk;
    std::once_flag once;
    const auto recorder = Start(download, m_server.Url("/slow"), 30,
                                [&] { std::call_once(once, [&] { firstChunk.set_value(); }); });
    ASSERT_EQ(firstChunk.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);

    download->Shutdown();
    // Shutdown returns only after the report.
    auto reports = recorder->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, UrlDownloadStatusCode::Cancelled);
    EXPECT_EQ(reports[0].errorText, L"");

    download->Shutdown();
    ReleaseAndWait(download);
    EXPECT_EQ(recorder->Reports().size(), 1u);
}

TEST_F(HttpUrlDownloadTest, ShutdownFromTheDownloadsOwnStrandDoesNotBlock) {
    m_server.Route("/slow", HttpTestResponse::Slow(std::string(64, 's'), 1, std::chrono::milliseconds(200)));

    auto download = MakeDownload();
    std::weak_ptr<UrlDownload> weak = download;
    // The data callback runs on the download's strand; shutting down from there runs at once.
    const auto recorder = Start(download, m_server.Url("/slow"), 30, [weak] {
        if (const auto self = weak.lock()) self->Shutdown();
    });
    WaitForReport(*recorder);
    ReleaseAndWait(download);

    const auto reports = recorder->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, UrlDownloadStatusCode::Cancelled);
    // Bytes that arrived after the shutdown were dropped.
    EXPECT_FALSE(recorder->Data().empty());
    EXPECT_LT(recorder->Data().size(), 64u);
}

}  // namespace
