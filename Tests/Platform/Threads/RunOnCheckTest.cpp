#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Threads/RunOnCheck.h"

namespace {

// Anything with RunningInThisThread() is a strand to the check; GetName() is optional.
struct NamedStrand {
    bool running = false;
    std::string name;
    bool RunningInThisThread() const { return running; }
    const std::string& GetName() const { return name; }
};

struct NamelessStrand {
    bool running = false;
    bool RunningInThisThread() const { return running; }
};

class RunOnCheckDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(RunOnCheckDeathTest, OffTheStrandEndsTheProcessWithFileLineAndName) {
    const NamedStrand named{false, "HttpClient"};
    EXPECT_DEATH(FL_DCHECK_RUN_ON(named), "RunOnCheckTest.cpp:[0-9]+: not on strand HttpClient");
    const NamedStrand empty{false, ""};
    EXPECT_DEATH(FL_DCHECK_RUN_ON(empty), "not on strand unnamed");
    const NamelessStrand nameless{false};
    EXPECT_DEATH(FL_DCHECK_RUN_ON(nameless), "not on strand unnamed");
}

TEST_F(RunOnCheckDeathTest, PointersAreFollowed) {
    const auto shared = std::make_shared<NamedStrand>(NamedStrand{false, "Updater"});
    EXPECT_DEATH(FL_DCHECK_RUN_ON(shared), "not on strand Updater");
    const auto unique = std::make_unique<NamedStrand>(NamedStrand{false, "Storage"});
    EXPECT_DEATH(FL_DCHECK_RUN_ON(unique), "not on strand Storage");
    const NamedStrand* raw = shared.get();
    EXPECT_DEATH(FL_DCHECK_RUN_ON(raw), "not on strand Updater");
    const std::shared_ptr<NamedStrand> none;
    EXPECT_DEATH(FL_DCHECK_RUN_ON(none), "not on strand \\(no strand\\)");
}

TEST(RunOnCheckTest, OnTheStrandPasses) {
    const NamedStrand named{true, "HttpClient"};
    FL_DCHECK_RUN_ON(named);
    const auto shared = std::make_shared<NamelessStrand>(NamelessStrand{true});
    FL_DCHECK_RUN_ON(shared);
    FL_DCHECK_RUN_ON(shared.get());
}

}  // namespace
