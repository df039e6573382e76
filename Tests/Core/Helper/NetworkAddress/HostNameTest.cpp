#include <gtest/gtest.h>
#include <netdb.h>
#include <unistd.h>

#include <array>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/NetworkAddress/HostName.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/HostResolver.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::HostResolver;

class HostNameTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        HostResolver::SetHostNameSourceForTests({});
        HostResolver::SetResolverForTests({});
        CoreRuntime::TearDown();
    }
};

TEST_F(HostNameTest, GetHostNameIsTheSystemsHostName) {
    std::array<char, 256> expected{};
    ASSERT_EQ(::gethostname(expected.data(), expected.size() - 1), 0);
    EXPECT_EQ(GetHostName(), flstd::Utf8ToWide(expected.data()));
    EXPECT_FALSE(GetHostName().empty());
}

TEST_F(HostNameTest, GetHostNameDecodesUtf8AndLogsFailures) {
    HostResolver::SetHostNameSourceForTests([](std::string& name, int&) {
        name = "r\xC3\xA9seau";
        return true;
    });
    EXPECT_EQ(GetHostName(), L"r\u00E9seau");

    fltest::LogCapture log;
    HostResolver::SetHostNameSourceForTests([](std::string& name, int& error) {
        name = "partial";
        error = 36;
        return false;
    });
    EXPECT_EQ(GetHostName(), L"");
    EXPECT_TRUE(log.Contains(LogLevelError, L"GetHostName: gethostname failed with error 36"));
}

TEST_F(HostNameTest, LookUpDnsResolvesLocalhostToTheIpv4Loopback) {
    EXPECT_EQ(LookUpDNS(L"localhost"), L"127.0.0.1");
    // A numeric address resolves to itself without asking anyone.
    EXPECT_EQ(LookUpDNS(L"127.0.0.5"), L"127.0.0.5");
}

TEST_F(HostNameTest, LookUpDnsLogsTheResolverError) {
    fltest::LogCapture log;
    HostResolver::SetResolverForTests([](const std::string& host, std::string&, int& error) {
        EXPECT_EQ(host, "nohost.test");
        error = EAI_NONAME;
        return false;
    });
    EXPECT_EQ(LookUpDNS(L"nohost.test"), L"");
    EXPECT_TRUE(log.Contains(
        LogLevelError, L"LookUpDNS failed for nohost.test, socket error = " + std::to_wstring(EAI_NONAME)));
}

TEST_F(HostNameTest, LookUpDnsRefusesANameWithAnEmbeddedNul) {
    // Cut at the NUL the name would be "localhost"; the whole name is no host name.
    fltest::LogCapture log;
    EXPECT_EQ(LookUpDNS(std::wstring(L"localhost\0.evil.test", 20)), L"");
    EXPECT_TRUE(log.Contains(L", socket error = " + std::to_wstring(EAI_NONAME)));
}

TEST_F(HostNameTest, NothingIsLoggedWhenTheLevelIsAboveError) {
    fltest::LogCapture log;
    SetLogLevel(LogLevelCritical);
    HostResolver::SetResolverForTests([](const std::string&, std::string&, int& error) {
        error = EAI_AGAIN;
        return false;
    });
    EXPECT_EQ(LookUpDNS(L"host.test"), L"");
    EXPECT_FALSE(log.Contains(L"LookUpDNS failed"));
}

}  // namespace
