#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Application/Permissions/CreateSystemPermissionsAccessFactory.h"
#include "Application/Permissions/SystemPermissionsAccess_macOS.h"
#include "PermissionsFakes.h"

namespace {

using flapplication::CreateSystemPermissionsAccessFactory;
using flapplication::OSPermissionsStatusModel;
using SystemPermissions = flbasesession::ISystemPermissionsAccess::SystemPermissions;

// Every answer a GetSystemPermissions call gave.
struct Answers {
    std::vector<SystemPermissions> values;
    flbasesession::ISystemPermissionsAccess::Callback Callback() {
        return [this](const SystemPermissions& value) { values.push_back(value); };
    }
};

TEST(SystemPermissionsAccessTest, WithoutViewModelNothingIsMissingAtOnce) {
    const auto factory = CreateSystemPermissionsAccessFactory(nullptr);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->viewModelFactory(), nullptr);
    const auto access = factory->CreateAccess();
    ASSERT_NE(access, nullptr);

    Answers answers;
    access->GetSystemPermissions(answers.Callback());
    EXPECT_EQ(answers.values, (std::vector<SystemPermissions>{{false, false, false}}));
}

TEST(SystemPermissionsAccessTest, MissingPermissionsAreThoseNotGrantedOnceTheViewModelIsReady) {
    struct Case {
        OSPermissionsStatusModel status;
        SystemPermissions expected;
    };
    const Case cases[] = {
        {{3, 1, 3}, {false, true, false}},
        {{3, 3, 3}, {false, false, false}},
        {{0, 2, 4}, {true, true, true}},
        {{1, 3, 0}, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status.screenCaptureStatus << "," << c.status.accessibilityStatus
                                        << "," << c.status.fullDiskAccessStatus);
        auto viewModels = std::make_shared<fltest::FakePermissionsViewModelFactory>(c.status);
        const auto access = CreateSystemPermissionsAccessFactory(viewModels)->CreateAccess();
        ASSERT_EQ(viewModels->made.size(), 1u);

        Answers answers;
        access->GetSystemPermissions(answers.Callback());
        EXPECT_EQ(viewModels->made[0]->refreshes, 1);
        EXPECT_TRUE(answers.values.empty());

        viewModels->made[0]->BecomeReady();
        EXPECT_EQ(answers.values, std::vector<SystemPermissions>{c.expected});
    }
}

TEST(SystemPermissionsAccessTest, EachAccessHasItsOwnViewModel) {
    auto viewModels =
        std::make_shared<fltest::FakePermissionsViewModelFactory>(OSPermissionsStatusModel{3, 3, 3});
    const auto factory = CreateSystemPermissionsAccessFactory(viewModels);
    const auto first =
        std::dynamic_pointer_cast<flapplication::SystemPermissionsAccess_macOS>(factory->CreateAccess());
    const auto second =
        std::dynamic_pointer_cast<flapplication::SystemPermissionsAccess_macOS>(factory->CreateAccess());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(viewModels->made.size(), 2u);
    EXPECT_EQ(first->viewModel(), viewModels->made[0]);
    EXPECT_EQ(second->viewModel(), viewModels->made[1]);
}

TEST(SystemPermissionsAccessTest, AnswerArrivesOnceEvenWhenTheAccessIsGoneBeforeReady) {
    auto viewModels =
        std::make_shared<fltest::FakePermissionsViewModelFactory>(OSPermissionsStatusModel{1, 3, 3});
    auto access = CreateSystemPermissionsAccessFactory(viewModels)->CreateAccess();
    Answers answers;
    access->GetSystemPermissions(answers.Callback());
    access.reset();

    viewModels->made[0]->BecomeReady();
    EXPECT_EQ(answers.values, (std::vector<SystemPermissions>{{true, false, false}}));
}

}  // namespace
