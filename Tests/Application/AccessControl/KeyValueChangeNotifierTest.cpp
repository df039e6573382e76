#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Application/AccessControl/KeyValueChangeNotifier.h"

namespace {

using flapplication::KeyValueChangeNotifier;

// "b" and "c" depend on "a", "d" on "b" (a chain of two), "e" on nothing.
std::vector<std::string_view> Affecting(std::string_view key) {
    if (key == "b" || key == "c") return {"a"};
    if (key == "d") return {"b"};
    return {};
}

class KeyValueChangeNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* key : {"d", "b", "c", "e"})
            notifier.RegisterKey(key, [this, key] { told.push_back(key); });
    }

    KeyValueChangeNotifier notifier{&Affecting};
    std::vector<std::string> told;
};

TEST_F(KeyValueChangeNotifierTest, DependentsAreToldOnceInRegistrationOrderWhenTheOutermostChangeEnds) {
    {
        KeyValueChangeNotifier::Change outer(notifier, "a");
        {
            KeyValueChangeNotifier::Change inner(notifier, "a");
            KeyValueChangeNotifier::Change other(notifier, "b");
        }
        EXPECT_TRUE(told.empty());
    }
    EXPECT_EQ(told, (std::vector<std::string>{"d", "b", "c"}));
}

TEST_F(KeyValueChangeNotifierTest, ARegisteredKeyIsToldOfItsOwnChangeOnly) {
    { KeyValueChangeNotifier::Change change(notifier, "e"); }
    EXPECT_EQ(told, (std::vector<std::string>{"e"}));
}

TEST_F(KeyValueChangeNotifierTest, AnEndWithoutAnnouncementIsIgnored) {
    notifier.didChangeValueForKey("a");
    EXPECT_TRUE(told.empty());
    { KeyValueChangeNotifier::Change change(notifier, "b"); }
    EXPECT_EQ(told, (std::vector<std::string>{"d", "b"}));
}

TEST_F(KeyValueChangeNotifierTest, AChangeStartedByARefreshIsToldAfterwards) {
    notifier.RegisterKey("c", [this] {
        told.push_back("c");
        KeyValueChangeNotifier::Change change(notifier, "e");
    });
    { KeyValueChangeNotifier::Change change(notifier, "a"); }
    EXPECT_EQ(told, (std::vector<std::string>{"d", "b", "c", "e"}));
}

}  // namespace
