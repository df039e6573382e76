#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Shared/OpenUrl.h"
#include "Platform/Process/CommandRunner.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::CommandRunner;

// Records every start instead of spawning; starts succeed unless told otherwise.
class OpenUrlTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        CommandRunner::SetHookForTests([this](const CommandRunner::Invocation& invocation) {
            invocations.push_back(invocation);
            return CommandRunner::Outcome{startSucceeds, std::nullopt};
        });
    }
    void TearDown() override {
        CommandRunner::ResetForTests();
        fltest::CoreRuntime::TearDown();
    }

    std::vector<CommandRunner::Invocation> invocations;
    bool startSucceeds = true;
};

TEST_F(OpenUrlTest, WebAndMailAddressesStartTheOpenerWithTheTrimmedAddress) {
    struct Case {
        const wchar_t* url;
        const char* opened;
    };
    const Case cases[] = {
        {L" https://example.org ", "https://example.org"},
        {L"\t\nhttp://example.org/a b?c=d;e&f\n", "http://example.org/a b?c=d;e&f"},
        {L"HTTPS://EXAMPLE.ORG", "HTTPS://EXAMPLE.ORG"},
        {L"mailto:someone@example.org", "mailto:someone@example.org"},
        {L"https://example.org/$(touch x)`id`", "https://example.org/$(touch x)`id`"},
        {L"https://b\u00fccher.example/\u00e4",
         "https://b\xc3\xbc"
         "cher.example/\xc3\xa4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        invocations.clear();
        EXPECT_TRUE(flshared::OpenUrl(c.url));
        ASSERT_EQ(invocations.size(), 1u);
        // One argument, exactly as given: no shell sees it.
        EXPECT_EQ(invocations[0].argv, (std::vector<std::string>{"xdg-open", c.opened}));
        EXPECT_FALSE(invocations[0].wait);
    }
}

TEST_F(OpenUrlTest, OtherAddressesStartNothing) {
    const wchar_t* refused[] = {
        L"file:///etc/passwd",
        L" FILE:///home",
        L"javascript:alert(1)",
        L"smb://server/share",
        L"/usr/bin/xterm",
        L"--help",
        L"-https://example.org",
        L"example.org",
        L"https:",
        L"",
        L"   ",
        L"https://example.org/\nfile:///etc/passwd",
    };
    fltest::LogCapture log;
    for (const wchar_t* url : refused) {
        SCOPED_TRACE(testing::Message() << "'" << url << "'");
        EXPECT_FALSE(flshared::OpenUrl(url));
    }
    EXPECT_TRUE(invocations.empty());
    EXPECT_TRUE(log.Contains(LogLevelError, L"OpenUrl: refused")) << log.Text();
    // The refused address is not written out.
    EXPECT_EQ(log.Text().find("passwd"), std::string::npos) << log.Text();
}

TEST_F(OpenUrlTest, OpenerThatCannotStartGivesFalse) {
    startSucceeds = false;
    EXPECT_FALSE(flshared::OpenUrl(L"https://example.org"));
    EXPECT_EQ(invocations.size(), 1u);
}

}  // namespace
