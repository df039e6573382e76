#include <gtest/gtest.h>

#include "Platform/Process/SystemRoot.h"

namespace flplatform {
namespace {

class SystemRootTest : public ::testing::Test {
protected:
    void TearDown() override { SystemRoot::ResetForTests(); }
};

TEST_F(SystemRootTest, ResolvesAbsolutePathsBelowTheRoot) {
    struct Case {
        const char* root;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/", "/Library/LaunchDaemons/x.plist", "/Library/LaunchDaemons/x.plist"},
        {"/tmp/r", "/Library/LaunchDaemons/x.plist", "/tmp/r/Library/LaunchDaemons/x.plist"},
        {"/tmp/r//", "/Library/x", "/tmp/r/Library/x"},
        {"/tmp/r", "relative/x", "relative/x"},
        {"/tmp/r", "", ""},
    };
    for (const Case& c : cases) {
        SystemRoot::SetRootForTests(c.root);
        EXPECT_EQ(SystemRoot::Resolve(c.path), c.expected) << c.root << " " << c.path;
    }
    SystemRoot::ResetForTests();
    EXPECT_EQ(SystemRoot::Root(), "/");
}

}  // namespace
}  // namespace flplatform
