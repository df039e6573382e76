#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Application/Core/CallLog.h"
#include "Application/Permissions/FLGrabbingImpl.h"
#include "PermissionsFakes.h"
#include "PermissionsFixture.h"
#include "Support/LogCapture.h"

namespace {

using flapplication::FLGrabbingImpl;
using flsettings::SettingValue;

class FLGrabbingImplTest : public fltest::PermissionsFixture {
protected:
    std::vector<int32_t> Stored() const {
        const SettingValue value = settings->GetValue(L"GrabExcludeWindowNrList");
        if (const auto* numbers = std::get_if<std::vector<int32_t>>(&value)) return *numbers;
        ADD_FAILURE() << "the exclude list is not a list of integers";
        return {};
    }
};

TEST_F(FLGrabbingImplTest, ExcludeListKeepsEachNumberOnce) {
    const auto grabbing = FLGrabbingImpl::initWithWindowBlacklist(nullptr);

    grabbing->addWindowNumberToExcludeFromGrabList(42);
    grabbing->addWindowNumberToExcludeFromGrabList(42);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{42}));

    grabbing->addWindowNumberToExcludeFromGrabList(7);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{42, 7}));

    grabbing->removeWindowNumberFromExcludeFromGrabList(42);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{7}));
    // A number that is not there changes nothing.
    grabbing->removeWindowNumberFromExcludeFromGrabList(42);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{7}));

    grabbing->removeWindowNumberFromExcludeFromGrabList(7);
    EXPECT_EQ(Stored(), std::vector<int32_t>{});
}

TEST_F(FLGrabbingImplTest, NumbersAreAddedToWhatOthersStored) {
    ASSERT_TRUE(flsettings::flUserDefaults()->setObject(SettingValue(std::vector<int32_t>{3, 5}),
                                                        L"GrabExcludeWindowNrList"));
    FLGrabbingImpl grabbing(nullptr);
    grabbing.addWindowNumberToExcludeFromGrabList(5);
    grabbing.addWindowNumberToExcludeFromGrabList(9);
    grabbing.removeWindowNumberFromExcludeFromGrabList(3);
    EXPECT_EQ(Stored(), (std::vector<int32_t>{5, 9}));
}

TEST_F(FLGrabbingImplTest, WindowNumberOutsideTheStoredRangeIsRefused) {
    fltest::LogCapture log;
    FLGrabbingImpl grabbing(nullptr);
    grabbing.addWindowNumberToExcludeFromGrabList(1);
    const int64_t tooLarge = int64_t{std::numeric_limits<int32_t>::max()} + 1;

    grabbing.addWindowNumberToExcludeFromGrabList(tooLarge);
    grabbing.removeWindowNumberFromExcludeFromGrabList(tooLarge);

    EXPECT_EQ(Stored(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(log.Contains(300,
                             L"FLGrabbingImpl addWindowNumberToExcludeFromGrabList: window number "
                             L"2147483648 is out of range"));
}

TEST_F(FLGrabbingImplTest, GreyOutListGoesToTheWindowBlacklist) {
    auto calls = std::make_shared<fltest::CallLog>();
    auto blacklist = std::make_shared<fltest::RecordingWindowBlacklist>(calls);
    const auto grabbing = FLGrabbingImpl::initWithWindowBlacklist(blacklist);
    EXPECT_EQ(grabbing->windowBlacklist(), blacklist);

    grabbing->addWindowNumberToGrayoutList(17);
    grabbing->removeWindowNumberFromGrayoutList(17);

    EXPECT_EQ(calls->Entries(),
              (std::vector<std::string>{"BlacklistWindow 17", "UnblacklistWindow 17 false"}));
    // The grey-out list is not the exclude list.
    EXPECT_EQ(Stored(), std::vector<int32_t>{});
}

TEST_F(FLGrabbingImplTest, GreyOutWithoutBlacklistDoesNothing) {
    FLGrabbingImpl grabbing(nullptr);
    grabbing.addWindowNumberToGrayoutList(17);
    grabbing.removeWindowNumberFromGrayoutList(17);
    EXPECT_EQ(grabbing.windowBlacklist(), nullptr);
    EXPECT_EQ(Stored(), std::vector<int32_t>{});
}

}  // namespace
