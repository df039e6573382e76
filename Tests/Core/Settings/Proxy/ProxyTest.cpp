#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Core/Helper/Process/ProxyOptions.h"
#include "Core/Settings/Proxy/ProxyConfiguration.h"
#include "Core/Settings/Proxy/ProxyInfo.h"
#include "Core/Settings/Proxy/WorkingProxyDefaults.h"

namespace {

using flclientbase::ProxyInfo;
using flhelper::ProxyOptions;
using flshared::ProxyConfiguration;

TEST(ProxyTest, ConstantRecordsHaveTheirTypeEmptyOptionsAndNoStoreFlag) {
    struct Case {
        const char* name;
        const ProxyInfo& record;
        int32_t type;
    };
    const Case cases[] = {
        {"undefined", ProxyInfo::UndefinedProxy(), -1},
        {"no proxy", ProxyInfo::NoProxyInfo(), 0},
        {"browser proxy", ProxyInfo::BrowserProxyInfo(), 1},
        {"working proxy initial default", flshared::WorkingProxyDefaults::InitialDefault(), -1},
        {"working proxy undefined default", flshared::WorkingProxyDefaults::UndefinedDefault(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.type, c.type);
        EXPECT_EQ(c.record.options, ProxyOptions());
        EXPECT_TRUE(c.record.options.host.empty());
        EXPECT_EQ(c.record.options.port, 0);
        EXPECT_FALSE(c.record.options.user.has_value());
        EXPECT_FALSE(c.record.options.password.has_value());
        EXPECT_EQ(c.record.storeCredentials, 0);
    }
}

TEST(ProxyTest, ConstructorKeepsTypeAndOptionsAndClearsTheStoreFlag) {
    const ProxyOptions options(L"proxy.example", 3128, std::wstring(L"user"), std::wstring(L"secret"));
    const ProxyInfo record(flclientbase::ProxyType::Manual, options);
    EXPECT_EQ(record.type, 2);
    EXPECT_EQ(record.options, options);
    EXPECT_EQ(record.storeCredentials, 0);
}

TEST(ProxyTest, FromSettingsGivesOptionsOnlyForAProxyTypeWithAHost) {
    struct Case {
        int32_t type;
        const wchar_t* host;
        bool present;
    };
    const Case cases[] = {
        {0, L"p", false},  // no proxy, whatever the host
        {1, L"", false},   // no host
        {1, L"p", true},   // browser proxy with a host
        {2, L"p", true},   // manual
        {-1, L"", false},  // nothing known
        {3, L"p", true},   // detected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", host '" << c.host << "'");
        const ProxyOptions options(c.host, 8080, std::wstring(L"u"), std::wstring(L"pw"));
        const auto result = ProxyConfiguration::FromSettings(ProxyInfo(c.type, options));
        ASSERT_EQ(result.has_value(), c.present);
        if (c.present) {
            EXPECT_EQ(*result, options);
            EXPECT_EQ(result->password, std::optional<std::wstring>(L"pw"));
        }
    }
}

}  // namespace
