// The HTTP downloader against the loopback HTTPS peer: what it fetches, and what it refuses to follow.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationHttpDownloader.h"
#include "Peers/HttpTestServer.h"
#include "Peers/TestCertificateAuthority.h"
#include "Support/CoreRuntime.h"

namespace {

using flcustomizable::CustomConfigurationHttpDownloader;
using flcustomizable::ICustomConfigurationDownloader;
using fltest::peers::HttpTestResponse;
using fltest::peers::HttpTestServer;
using Outcome = ICustomConfigurationDownloader::Result::Outcome;

class CustomConfigurationHttpDownloaderTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_ca = std::make_unique<fltest::peers::TestCertificateAuthority>();
        HttpTestServer::Options options;
        options.tls = m_ca->ServerConfig();
        m_https = std::make_unique<HttpTestServer>(options);
        m_https->Route("/revision",
                       HttpTestResponse::Ok(R"({"revision": 4, "revoked": false})", "application/json"));
    }
    void TearDown() override {
        m_https.reset();
        m_ca.reset();
        CoreRuntime::TearDown();
    }

    // Fetches directly and waits (bounded) for the result; nullopt when none came.
    static std::optional<ICustomConfigurationDownloader::Result> FetchWith(
        const std::shared_ptr<CustomConfigurationHttpDownloader>& downloader, const std::string& url) {
        auto promise = std::make_shared<std::promise<ICustomConfigurationDownloader::Result>>();
        auto future = promise->get_future();
        downloader->Fetch(
            url, flclientbase::ProxyInfo::NoProxyInfo(),
            [promise](ICustomConfigurationDownloader::Result result) { promise->set_value(result); });
        if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return std::nullopt;
        return future.get();
    }

    std::shared_ptr<CustomConfigurationHttpDownloader> Downloader(bool trustTestCa = true) const {
        return CustomConfigurationHttpDownloader::Create(flasyncwrapper::GetGlobalIOService(),
                                                         trustTestCa ? m_ca->CaFile() : std::string());
    }

    std::unique_ptr<fltest::peers::TestCertificateAuthority> m_ca;
    std::unique_ptr<HttpTestServer> m_https;
};

TEST_F(CustomConfigurationHttpDownloaderTest, FetchesTheBodyOverHttps) {
    const auto result = FetchWith(Downloader(), m_https->Url("/revision?id=AB12"));
    ASSERT_TRUE(result);
    EXPECT_EQ(Outcome::Ok, result->outcome) << result->reason;
    EXPECT_EQ(R"({"revision": 4, "revoked": false})", result->body);
    const auto request = m_https->LastRequestFor("/revision");
    ASSERT_TRUE(request);
    EXPECT_EQ("GET", request->method);
    EXPECT_EQ("/revision?id=AB12", request->target);
}

TEST_F(CustomConfigurationHttpDownloaderTest, PlainHttpIsRefusedBeforeAnyRequest) {
    HttpTestServer plain;
    plain.Route("/revision", HttpTestResponse::Ok("{}"));
    for (const std::string& url : {plain.Url("/revision"), std::string("ftp://127.0.0.1/revision"),
                                   std::string("https:/127.0.0.1/revision"), std::string("https://")}) {
        SCOPED_TRACE(url);
        const auto result = FetchWith(Downloader(), url);
        ASSERT_TRUE(result);
        EXPECT_EQ(Outcome::Failed, result->outcome);
    }
    EXPECT_TRUE(plain.AccessLog().empty());
    EXPECT_EQ(0u, plain.AcceptedConnections());
}

TEST_F(CustomConfigurationHttpDownloaderTest, AnswersOtherThanAWholeOkBodyFail) {
    m_https->Route("/moved", HttpTestResponse::Redirect("/revision"));
    m_https->Route("/missing", HttpTestResponse::Status(404, "no such configuration"));
    m_https->Route("/big",
                   HttpTestResponse::Ok(std::string(ICustomConfigurationDownloader::MaxBodySize + 1, 'x')));
    struct Case {
        const char* path;
        Outcome expected;
    };
    for (const Case& c : {Case{"/moved", Outcome::Failed}, Case{"/missing", Outcome::Failed},
                          Case{"/big", Outcome::Failed}}) {
        SCOPED_TRACE(c.path);
        const auto result = FetchWith(Downloader(), m_https->Url(c.path));
        ASSERT_TRUE(result);
        EXPECT_EQ(c.expected, result->outcome);
        EXPECT_TRUE(result->body.empty());
    }
    // The redirect was not followed.
    EXPECT_FALSE(m_https->LastRequestFor("/revision"));
}

TEST_F(CustomConfigurationHttpDownloaderTest, AnUntrustedCertificateFailsTheRoute) {
    const auto result = FetchWith(Downloader(false), m_https->Url("/revision"));
    ASSERT_TRUE(result);
    EXPECT_EQ(Outcome::TransportFailed, result->outcome);
    EXPECT_TRUE(result->body.empty());
}

}  // namespace
