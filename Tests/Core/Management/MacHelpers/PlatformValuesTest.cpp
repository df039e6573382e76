#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Management/MacHelpers/PlatformValues.h"
#include "Platform/Process/CommandRunner.h"
#include "Support/CoreRuntime.h"

namespace flmachelpers {
namespace {

class PlatformValuesTest : public fltest::CoreRuntime {};

TEST_F(PlatformValuesTest, FixedValuesStayAsPeersKnowThem) {
    EXPECT_EQ(GetPlatformTypeId(), 2);
    EXPECT_EQ(GetTemporaryDirectory(), L"/tmp/");
    EXPECT_EQ(GetAvailableMemorySize(), 2149580800ull);
    EXPECT_EQ(GetEmptyPlatformWideText(), L"");
    EXPECT_EQ(GetEmptyPlatformText(), "");
    const std::string home = Home();
    EXPECT_EQ(GetUserDesktopFolder(), std::wstring(home.begin(), home.end()) + L"/Desktop");
}

TEST_F(PlatformValuesTest, WorkspaceOpeningPassesTheFileUrlToTheOpener) {
    std::vector<flplatform::CommandRunner::Invocation> seen;
    flplatform::CommandRunner::SetHookForTests(
        [&seen](const flplatform::CommandRunner::Invocation& invocation) {
            seen.push_back(invocation);
            return flplatform::CommandRunner::Outcome{true, std::nullopt};
        });
    OpenPathInWorkspace(L"/tmp/a b.txt");
    OpenParentFolderInWorkspace(L"/tmp/x/a.txt");
    const std::vector<flplatform::CommandRunner::Invocation> expected = {
        {{"xdg-open", "file:///tmp/a%20b.txt"}, false},
        {{"xdg-open", "file:///tmp/x/"}, false},
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace flmachelpers
