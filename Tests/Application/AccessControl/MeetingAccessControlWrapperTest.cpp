#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AccessControlFixture.h"
#include "Application/AccessControl/AccessControlWrapper.h"
#include "Application/AccessControl/MeetingAccessControlWrapper.h"
#include "Core/Settings/AccessControl/MeetingAccessControlSettings.h"

namespace {

using flapplication::MeetingAccessControlWrapper;
using flsettings::SettingValue;
using flshared::MeetingAccessControlSettings;

class MeetingAccessControlWrapperTest : public fltest::AccessControlFixture {
protected:
    // Counts what "accessControlType" and "custom" were told.
    struct Observer {
        explicit Observer(MeetingAccessControlWrapper& wrapper)
            : type(wrapper.integerProperty("accessControlType")
                       ->Connect([this](int64_t, int64_t) { ++typeTold; }, false)),
              custom(wrapper.boolProperty("custom")->Connect([this](bool, bool) { ++customTold; }, false)) {}
        int typeTold = 0;
        int customTold = 0;
        boost::signals2::scoped_connection type;
        boost::signals2::scoped_connection custom;
    };

    const std::wstring& CustomKey(size_t position) {
        return MeetingAccessControlSettings::CustomRightKeys()[position];
    }
};

TEST_F(MeetingAccessControlWrapperTest, StartsWithMeetingTypeZeroAndItsKeys) {
    MeetingAccessControlWrapper wrapper;
    EXPECT_EQ(wrapper.accessControlType(), 0);
    EXPECT_FALSE(wrapper.custom());
    for (int64_t right = 0; right < 8; ++right) EXPECT_EQ(wrapper.accessForType(right), 0) << right;
    EXPECT_EQ(wrapper.keysAffectingEnforced(),
              std::vector<std::wstring>{L"AccessControl\\Meeting_AC_AccessControlType"});
    EXPECT_EQ(wrapper.keysAffectingEquality(), std::vector<std::string>{"accessControlType"});
    EXPECT_EQ(MeetingAccessControlWrapper::keyPathsForValuesAffectingValueForKey("accessControlType"),
              std::vector<std::string_view>{"meetingAccessControl"});
    EXPECT_EQ(MeetingAccessControlWrapper::keyPathsForValuesAffectingValueForKey("custom"),
              std::vector<std::string_view>{"accessControlType"});
}

TEST_F(MeetingAccessControlWrapperTest, RightsAreAddressedByConvertedPositionWhateverTheMeetingType) {
    MeetingAccessControlWrapper wrapper;
    wrapper.setAccessControlType(1);
    // Meeting type 1: rights 0, 1 and 7 are 0, rights 2 to 6 are 1.
    EXPECT_EQ(wrapper.accessForType(7), 0);
    EXPECT_EQ(wrapper.accessForType(2), 1);

    wrapper.changeAccess(5, 9);  // access 5 is stored as 1, right type 9 is position 7
    EXPECT_EQ(wrapper.meetingAccessControl()->GetRight(7), 1);
    EXPECT_EQ(wrapper.accessForType(9), 1);
    EXPECT_EQ(wrapper.accessForType(-3), 1);
    wrapper.changeAccess(0, 2);
    EXPECT_EQ(wrapper.accessForType(2), 0);
    EXPECT_EQ(wrapper.accessControlType(), 1);
}

TEST_F(MeetingAccessControlWrapperTest, TypeChangesLoadCustomRulesOrTheTypesDefaultsAndTellTheObserversOnce) {
    user->SetValueByLogic(CustomKey(0), SettingValue(int32_t{1}));
    user->SetValueByLogic(CustomKey(3), SettingValue(int32_t{0}));
    MeetingAccessControlWrapper wrapper;
    Observer observer(wrapper);

    wrapper.setAccessControlType(2);
    EXPECT_TRUE(wrapper.custom());
    EXPECT_EQ(wrapper.accessForType(0), 1);
    EXPECT_EQ(wrapper.accessForType(3), 0);
    EXPECT_EQ(wrapper.accessForType(7), 1);  // not stored: the custom default
    EXPECT_EQ(observer.typeTold, 1);
    EXPECT_EQ(observer.customTold, 1);
    EXPECT_TRUE(wrapper.boolProperty("custom")->Get());

    wrapper.setAccessControlType(1);
    EXPECT_FALSE(wrapper.custom());
    EXPECT_EQ(wrapper.accessForType(0), 0);
    EXPECT_EQ(wrapper.accessForType(3), 1);
    EXPECT_EQ(observer.typeTold, 2);

    wrapper.setAccessControlType(3);
    EXPECT_EQ(wrapper.accessControlType(), 3);
    EXPECT_EQ(wrapper.accessForType(0), 1);

    for (const int64_t invalid : {int64_t{4}, int64_t{-1}, int64_t{7}}) {
        wrapper.setAccessControlType(invalid);
        EXPECT_EQ(wrapper.accessControlType(), 3) << invalid;
    }
    EXPECT_EQ(observer.typeTold, 3);
    // A right change tells nobody.
    wrapper.changeAccess(0, 0);
    EXPECT_EQ(observer.typeTold, 3);
}

TEST_F(MeetingAccessControlWrapperTest, PushAndPullGoThroughTheUserSettings) {
    MeetingAccessControlWrapper writer;
    writer.setAccessControlType(2);
    writer.changeAccess(1, 1);
    writer.changeAccess(0, 4);
    writer.pushAccessControls();
    EXPECT_EQ(user->GetInt(MeetingAccessControlSettings::AccessControlTypeKey()), 2);
    EXPECT_EQ(user->GetInt(CustomKey(1)), 1);
    EXPECT_EQ(user->GetInt(CustomKey(4)), 0);

    MeetingAccessControlWrapper reader;
    Observer observer(reader);
    MeetingAccessControlSettings* const record = reader.meetingAccessControl();
    reader.pullAccessControls();
    EXPECT_EQ(reader.meetingAccessControl(), record);  // reloaded in place
    EXPECT_TRUE(reader.custom());
    EXPECT_TRUE(reader.isEqualToAccessControl(&writer));
    EXPECT_EQ(observer.typeTold, 1);
    EXPECT_EQ(observer.customTold, 1);

    // A stored non-custom type gives its defaults.
    user->SetValueByLogic(MeetingAccessControlSettings::AccessControlTypeKey(), SettingValue(int32_t{0}));
    reader.pullAccessControls();
    EXPECT_EQ(reader.accessControlType(), 0);
    EXPECT_EQ(reader.accessForType(1), 0);
}

TEST_F(MeetingAccessControlWrapperTest, EqualityComparesRightsOnlyAndApplyCopiesFromTheSameClass) {
    MeetingAccessControlWrapper a;
    MeetingAccessControlWrapper b;
    a.setAccessControlType(3);  // every right 1
    b.setAccessControlType(2);
    for (int64_t right = 0; right < 8; ++right) b.changeAccess(1, right);
    EXPECT_TRUE(a.isEqualToAccessControl(&b));
    b.changeAccess(0, 5);
    EXPECT_FALSE(a.isEqualToAccessControl(&b));
    EXPECT_FALSE(a.isEqualToAccessControl(nullptr));

    flapplication::AccessControlWrapper other(flapplication::AccessControlWrapper::KindServer);
    a.applyValuesFromAccessControl(&other);
    EXPECT_EQ(a.accessControlType(), 3);
    a.applyValuesFromAccessControl(&b);
    EXPECT_TRUE(a.isEqualToAccessControl(&b));
    EXPECT_EQ(a.accessControlType(), 2);
    b.changeAccess(1, 5);
    EXPECT_EQ(a.accessForType(5), 0);

    const auto copy = std::dynamic_pointer_cast<MeetingAccessControlWrapper>(a.copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isEqualToAccessControl(&a));
    EXPECT_NE(copy->meetingAccessControl(), a.meetingAccessControl());

    a.setWrappedMeetingAccessControl(flclientbase::SharedPointerContainer());
    ASSERT_NE(a.meetingAccessControl(), nullptr);
    a.setWrappedMeetingAccessControl(b.wrappedMeetingAccessControl());
    EXPECT_EQ(a.meetingAccessControl(), b.meetingAccessControl());
}

}  // namespace
