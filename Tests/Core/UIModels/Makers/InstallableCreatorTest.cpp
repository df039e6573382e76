#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/UIModels/Makers/InstallableCreator.h"

namespace fluimodels {
namespace {

struct Product {
    virtual ~Product() = default;
    std::string madeBy;
};

struct InertProduct : Product {
    InertProduct() { madeBy = "inert"; }
};

using Creator = std::function<std::shared_ptr<Product>(std::shared_ptr<int> first, std::string second)>;

TEST(InstallableCreatorTest, MakesTheInertProductUntilACreatorIsInstalledAndAgainAfterItIsCleared) {
    InstallableCreator<Creator> installed;
    EXPECT_EQ(installed.Create<InertProduct>(std::make_shared<int>(1), "a")->madeBy, "inert");

    std::vector<std::pair<int, std::string>> calls;
    installed.Install([&calls](std::shared_ptr<int> first, std::string second) {
        calls.emplace_back(*first, second);
        auto product = std::make_shared<Product>();
        product->madeBy = "creator";
        return product;
    });
    EXPECT_EQ(installed.Create<InertProduct>(std::make_shared<int>(7), "seven")->madeBy, "creator");
    EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{7, "seven"}}));

    installed.Install({});
    EXPECT_FALSE(installed.Get());
    EXPECT_EQ(installed.Create<InertProduct>(std::make_shared<int>(2), "b")->madeBy, "inert");
    EXPECT_EQ(calls.size(), 1u);
}

TEST(InstallableCreatorTest, TheInputsReachTheCreatorMovedNotCopied) {
    InstallableCreator<Creator> installed;
    std::weak_ptr<int> seen;
    long useCountInCreator = 0;
    installed.Install([&](std::shared_ptr<int> first, std::string) {
        seen = first;
        useCountInCreator = first.use_count();
        return std::make_shared<Product>();
    });
    installed.Create<InertProduct>(std::make_shared<int>(3), "c");
    EXPECT_EQ(useCountInCreator, 1);
    EXPECT_TRUE(seen.expired());
}

// A creator that builds other products (or swaps the creator) while it runs must not block on the lock that
// guards the installed creator.
TEST(InstallableCreatorTest, ACreatorMayUseItsOwnInstallableWhileItRuns) {
    InstallableCreator<Creator> installed;
    installed.Install([&installed](std::shared_ptr<int> first, std::string second) {
        auto inner = installed.Get();
        installed.Install({});
        auto product = installed.Create<InertProduct>(std::move(first), second);
        installed.Install(std::move(inner));
        return product;
    });
    EXPECT_EQ(installed.Create<InertProduct>(std::make_shared<int>(4), "d")->madeBy, "inert");
    EXPECT_TRUE(installed.Get());
}

TEST(AllPresentTest, AnswersWhetherEveryRequiredInputIsSet) {
    const auto set = std::make_shared<int>(1);
    const std::shared_ptr<int> missing;
    const std::function<void()> action = [] {};
    const std::function<void()> noAction;
    struct Case {
        const char* name;
        bool expected;
        bool actual;
    };
    const Case cases[] = {
        {"nothing required", true, AllPresent()},
        {"one set", true, AllPresent(set)},
        {"one missing", false, AllPresent(missing)},
        {"all set, mixed kinds", true, AllPresent(set, action, set)},
        {"first missing", false, AllPresent(missing, set, action)},
        {"last missing", false, AllPresent(set, action, missing)},
        {"empty function", false, AllPresent(set, noAction)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace
}  // namespace fluimodels
