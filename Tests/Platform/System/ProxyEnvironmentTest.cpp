#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/System/ProxyEnvironment.h"

namespace {

using flplatform::ProxyEnvironment;
using Variables = std::vector<std::pair<std::string, std::string>>;

class ProxyEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& name : ProxyEnvironment::VariableNames()) unsetenv(name.c_str());
    }
    void TearDown() override {
        ProxyEnvironment::ResetForTests();
        for (const std::string& name : ProxyEnvironment::VariableNames()) unsetenv(name.c_str());
    }
};

TEST_F(ProxyEnvironmentTest, ReadsTheFourVariablesInTheirOrderAndLeavesEmptyOnesOut) {
    setenv("HTTPS_PROXY", "d.test:4", 1);
    setenv("http_proxy", "a.test:1", 1);
    setenv("https_proxy", "", 1);
    setenv("HTTP_PROXY", "c.test:3", 1);
    setenv("ftp_proxy", "e.test:5", 1);
    EXPECT_EQ(
        (Variables{{"http_proxy", "a.test:1"}, {"HTTP_PROXY", "c.test:3"}, {"HTTPS_PROXY", "d.test:4"}}),
        ProxyEnvironment::Variables());
    unsetenv("ftp_proxy");
}

TEST_F(ProxyEnvironmentTest, TheTestTableReplacesTheEnvironmentUntilReset) {
    setenv("http_proxy", "env.test:1", 1);
    ProxyEnvironment::SetVariablesForTests(
        std::map<std::string, std::string>{{"HTTPS_PROXY", "t.test:2"}, {"no_proxy", "x"}});
    EXPECT_EQ((Variables{{"HTTPS_PROXY", "t.test:2"}}), ProxyEnvironment::Variables());
    ProxyEnvironment::ResetForTests();
    EXPECT_EQ((Variables{{"http_proxy", "env.test:1"}}), ProxyEnvironment::Variables());
}

}  // namespace
