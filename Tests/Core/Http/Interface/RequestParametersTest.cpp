#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Branding/BrandingData.h"
#include "Core/Helper/Branding/HttpUserAgent.h"
#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Support/CoreRuntime.h"

namespace {

namespace Names = flhelper::SettingsNames;
using boost::posix_time::seconds;
using flhelper::ProxyOptions;
using flhttp::RequestParameters;
using flsettings::SettingValue;

class HttpRequestParametersTest : public fltest::CoreRuntime {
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

    flhelper::Settings& SettingsObject() { return *m_settings; }

private:
    std::unique_ptr<flhelper::Settings> m_settings;
};

void ExpectCoreDefaults(const RequestParameters& p) {
    EXPECT_EQ(p.retryDelay, seconds(10));
    EXPECT_EQ(p.longRetryDelay, seconds(60));
    EXPECT_EQ(p.timeout, seconds(15));
    EXPECT_EQ(p.retryWindow, seconds(0));
    EXPECT_EQ(p.longRetryThreshold, seconds(120));
    EXPECT_EQ(p.maxRedirects, 0u);
    EXPECT_FALSE(p.forbidReuse);
    EXPECT_EQ(p.httpVersion, flhttp::HttpVersion::Default);
    EXPECT_EQ(static_cast<uint32_t>(p.httpVersion), 1u);
    EXPECT_EQ(p.connectTimeout, seconds(6));
    EXPECT_EQ(p.maxParallelRequests, 2u);
    EXPECT_TRUE(p.verifyPeer);
    EXPECT_FALSE(p.checkRevocation);
    EXPECT_TRUE(p.clientCertificateFile.empty());
    EXPECT_TRUE(p.clientKeyFile.empty());
    EXPECT_TRUE(p.clientKeyPassword.empty());
    EXPECT_TRUE(p.caFile.empty());
    EXPECT_FALSE(p.proxy.has_value());
}

TEST_F(HttpRequestParametersTest, DefaultsWithTheCoreSettings) {
    const RequestParameters p = flhttp::InitDefaultRequestParameters(SettingsObject());
    ExpectCoreDefaults(p);
    EXPECT_FALSE(p.verboseLogging);
    EXPECT_FALSE(p.ipv4Only);
    EXPECT_FALSE(p.proxyAuthMethods.has_value());
}

TEST_F(HttpRequestParametersTest, SettingDrivenFields) {
    struct Row {
        const wchar_t* name;
        SettingValue value;
        bool verboseLogging;
        bool ipv4Only;
        std::optional<int64_t> proxyAuthMethods;
    };
    const std::vector<Row> rows = {
        {Names::EnabledProxyAuthMethods, SettingValue(int32_t{0}), false, false, std::nullopt},
        {Names::EnabledProxyAuthMethods, SettingValue(int32_t{-5}), false, false, std::nullopt},
        {Names::EnabledProxyAuthMethods, SettingValue(int32_t{4}), false, false, 4},
        {Names::EnableIPv6DNSResolution, SettingValue(false), false, true, std::nullopt},
        {Names::EnableIPv6DNSResolution, SettingValue(true), false, false, std::nullopt},
        {Names::CurlVerboseLogging, SettingValue(true), true, false, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(flstd::WideToUtf8(row.name));
        SettingsObject().SetValueByLogic(row.name, row.value);

        const RequestParameters p = flhttp::InitDefaultRequestParameters(SettingsObject());
        ExpectCoreDefaults(p);
        EXPECT_EQ(p.verboseLogging, row.verboseLogging);
        EXPECT_EQ(p.ipv4Only, row.ipv4Only);
        EXPECT_EQ(p.proxyAuthMethods, row.proxyAuthMethods);

        SettingsObject().SetValueByLogic(Names::EnabledProxyAuthMethods, SettingValue(int32_t{-1}));
        SettingsObject().SetValueByLogic(Names::EnableIPv6DNSResolution, SettingValue(true));
        SettingsObject().SetValueByLogic(Names::CurlVerboseLogging, SettingValue(false));
    }
}

TEST_F(HttpRequestParametersTest, DownloadParametersComeFromTheArgumentsNotTheSettings) {
    // Settings that would give the opposite of every argument.
    SettingsObject().SetValueByLogic(Names::CurlVerboseLogging, SettingValue(true));
    SettingsObject().SetValueByLogic(Names::EnableIPv6DNSResolution, SettingValue(false));
    SettingsObject().SetValueByLogic(Names::EnabledProxyAuthMethods, SettingValue(int32_t{8}));

    const RequestParameters off = flhttp::InitRequestParametersForDownload(false, false, std::nullopt);
    ExpectCoreDefaults(off);
    EXPECT_FALSE(off.verboseLogging);
    EXPECT_FALSE(off.ipv4Only);
    EXPECT_FALSE(off.proxyAuthMethods.has_value());

    const RequestParameters on = flhttp::InitRequestParametersForDownload(true, true, 2);
    ExpectCoreDefaults(on);
    EXPECT_TRUE(on.verboseLogging);
    EXPECT_TRUE(on.ipv4Only);
    EXPECT_EQ(on.proxyAuthMethods, 2);
}

TEST(HttpRequestParametersPrintTest, PrintsNeitherTheKeyPassPhraseNorTheProxyPassword) {
    RequestParameters p = flhttp::InitRequestParametersForDownload(false, true, 4);
    p.clientKeyFile = "/keys/client.key";
    p.clientKeyPassword = "key-secret-phrase";
    p.proxy = ProxyOptions(L"::1", 3128, std::wstring(L"proxyuser"), std::wstring(L"proxy-secret-word"));
    p.timeout = boost::posix_time::time_duration(boost::posix_time::not_a_date_time);

    std::ostringstream out;
    out << p;
    const std::string text = out.str();
    EXPECT_EQ(text.find("key-secret-phrase"), std::string::npos) << text;
    EXPECT_EQ(text.find("proxy-secret-word"), std::string::npos) << text;
    EXPECT_NE(text.find("clientKeyPassword=set"), std::string::npos) << text;
    EXPECT_NE(text.find("[::1]:3128"), std::string::npos) << text;
    EXPECT_NE(text.find("proxyuser"), std::string::npos) << text;
    EXPECT_NE(text.find("password=set"), std::string::npos) << text;
    EXPECT_NE(text.find("proxyAuthMethods=4"), std::string::npos) << text;
    EXPECT_NE(text.find("timeout=not-a-date-time"), std::string::npos) << text;
}

TEST(HttpRequestParametersCopyTest, RecordsAreValuesWithTheirOwnProxy) {
    RequestParameters a = flhttp::InitRequestParametersForDownload(true, false, std::nullopt);
    a.proxy = ProxyOptions(L"proxy.example.test", 8080, std::wstring(L"u"), std::nullopt);
    a.caFile = "/ca.pem";
    a.maxRedirects = 3;

    RequestParameters b;
    b = a;
    EXPECT_EQ(b, a);
    a.proxy->host = L"other.example.test";
    a.maxRedirects = 5;
    EXPECT_EQ(b.proxy->host, L"proxy.example.test");
    EXPECT_EQ(b.maxRedirects, 3u);

    // Assigning a record without a proxy clears the proxy of the target.
    b = RequestParameters{};
    EXPECT_FALSE(b.proxy.has_value());
}

TEST(HttpProxyOptionsAssignOptionalTest, CopiesConstructsOrClears) {
    const ProxyOptions first(L"a.example.test", 1, std::wstring(L"user"), std::wstring(L"pw"));
    const ProxyOptions second(L"b.example.test", 2);
    struct Row {
        const char* name;
        std::optional<ProxyOptions> target;
        std::optional<ProxyOptions> source;
    };
    const std::vector<Row> rows = {
        {"both set", first, second},
        {"only source set", std::nullopt, first},
        {"only target set", first, std::nullopt},
        {"neither set", std::nullopt, std::nullopt},
    };
    for (auto row : rows) {
        ProxyOptions::AssignOptional(row.target, row.source);
        EXPECT_EQ(row.target, row.source) << row.name;
    }

    // Assigning an object to itself keeps it.
    std::optional<ProxyOptions> self = first;
    ProxyOptions::AssignOptional(self, self);
    EXPECT_EQ(self, first);
}

TEST(HttpUserAgentTest, WideAndUtf8FormsAgree) {
    EXPECT_EQ(flstd::WideToUtf8(flhelper::HttpUserAgent), flbranding::GetHttpUserAgent());
    EXPECT_EQ(flbranding::GetHttpUserAgent(), "Mozilla/4.0 (compatible; MSIE 6.0; Corvane)");
}

}  // namespace
