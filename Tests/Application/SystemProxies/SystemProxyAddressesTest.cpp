#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Application/SystemProxies/SystemProxyAddresses.h"
#include "Platform/System/ProxyEnvironment.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::ProxyEnvironment;

TEST(ProxyAddressFromVariableValueTest, KeepsHostAndPortOfAnHttpProxyValue) {
    struct Case {
        std::string value;
        std::optional<std::wstring> expected;
    };
    const std::vector<Case> cases = {
        {"http://u:p@proxy.test:8080/", L"proxy.test:8080"},
        {"https://proxy.test", L"proxy.test:443"},
        {"http://proxy.test", L"proxy.test:80"},
        {"HTTP://proxy.test:81", L"proxy.test:81"},
        {"http://user@proxy.test/", L"proxy.test:80"},
        {"http://u:p@ss@proxy.test:3128", L"proxy.test:3128"},
        {"proxy.test:3128", L"proxy.test:3128"},
        {"proxy.test", L"proxy.test"},
        {"  proxy.test:3128/path?x=1#y \n", L"proxy.test:3128"},
        {"proxy.test:abc", L"proxy.test:abc"},
        {"http://[::1]:3128", L"[::1]:3128"},
        {"https://[fe80::1]", L"[fe80::1]:443"},
        {"http://10.0.0.1", L"10.0.0.1:80"},
        {"socks5://proxy.test:1080", std::nullopt},
        {"ftp://proxy.test", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"http://", std::nullopt},
        {"http://u:p@", std::nullopt},
        {":3128", std::nullopt},
        {"http://:3128/", std::nullopt},
        {"pr\xffoxy.test:3128", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.expected, ProxyAddressFromVariableValue(c.value));
    }
}

class GetSystemProxyAddressesTest : public fltest::CoreRuntime {};

TEST_F(GetSystemProxyAddressesTest, ListsEachAddressOnceInTheOrderOfTheVariables) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::vector<std::wstring> expected;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"one", {{"http_proxy", "proxy.test:3128"}}, {L"proxy.test:3128"}},
        {"the same text in two variables",
         {{"http_proxy", "proxy.test:3128"}, {"HTTP_PROXY", "proxy.test:3128"}},
         {L"proxy.test:3128"}},
        {"the same address written two ways",
         {{"http_proxy", "http://proxy.test:80"}, {"https_proxy", "http://u:p@proxy.test/"}},
         {L"proxy.test:80"}},
        {"variable order, not name order",
         {{"HTTPS_PROXY", "d.test:4"},
          {"HTTP_PROXY", "c.test:3"},
          {"https_proxy", "b.test:2"},
          {"http_proxy", "a.test:1"}},
         {L"a.test:1", L"b.test:2", L"c.test:3", L"d.test:4"}},
        {"unusable values are left out",
         {{"http_proxy", "socks5://s.test:1080"}, {"https_proxy", "b.test"}, {"HTTP_PROXY", "http://"}},
         {L"b.test"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProxyEnvironment::SetVariablesForTests(c.variables);
        bool added = true;
        EXPECT_EQ(c.expected, GetSystemProxyAddresses(added));
        // There is no per-address proxy configuration to add anything.
        EXPECT_FALSE(added);
    }
}

TEST_F(GetSystemProxyAddressesTest, AnUnusableValueIsLoggedByItsVariableNeverItsText) {
    ProxyEnvironment::SetVariablesForTests(
        std::map<std::string, std::string>{{"https_proxy", "socks5://user:s3cret@s.test:1080"}});
    fltest::LogCapture log;
    bool added = false;
    EXPECT_TRUE(GetSystemProxyAddresses(added).empty());
    EXPECT_TRUE(log.Contains(200, L"GetSystemProxyAddresses the value of https_proxy names no HTTP proxy"))
        << log.Text();
    EXPECT_EQ(std::string::npos, log.Text().find("s3cret"));
}

}  // namespace
