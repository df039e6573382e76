#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/Settings/MockSettings.h"
#include "Core/Settings/Writers/ParticipantIdentifierSetting.h"

namespace {

using flhelper::ParticipantIdentifier;
using flsettings::PropertyChangedBy;
using flsettings::SettingValue;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnPointee;

constexpr wchar_t Nominated[] = L"ParticipantNominatedAsPresenter";

flstd::ByteArrayTuple Bytes(std::vector<uint8_t> bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    if (!bytes.empty()) std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

// A mock that keeps what was written and answers it on reads, as the store would.
class StoringSettings : public NiceMock<fltest::MockSettings> {
public:
    StoringSettings() {
        ON_CALL(*this, SetValue(_, _, _, _))
            .WillByDefault([this](const std::wstring&, const SettingValue& value, int32_t,
                                  PropertyChangedBy) { stored = value; });
        ON_CALL(*this, GetValue(_)).WillByDefault(ReturnPointee(&stored));
    }
    SettingValue stored;
};

TEST(ParticipantIdentifierSetting, WrittenIdentifierReadsBack) {
    StoringSettings settings;
    const ParticipantIdentifier identifier(1, 2);
    EXPECT_CALL(settings, SetValue(std::wstring(Nominated), _, 0, PropertyChangedBy::User));
    flsettings::WriteSettingParticipantIdentifier(&settings, Nominated, identifier);

    // Stored as the 8 bytes of the value, little-endian: low half first.
    const auto& bytes = std::get<flstd::ByteArrayTuple>(settings.stored);
    EXPECT_EQ(settings.stored, SettingValue(Bytes({2, 0, 0, 0, 1, 0, 0, 0})));
    EXPECT_EQ(bytes.first, 8u);

    EXPECT_EQ(flsettings::ReadSettingParticipantIdentifier(&settings, Nominated), identifier);
    const std::shared_ptr<flsettings::ISettings> shared(&settings, [](flsettings::ISettings*) {});
    EXPECT_EQ(flsettings::ReadSettingParticipantIdentifier(shared, Nominated), identifier);

    // Writing the invalid identifier (ending a nomination) reads back as invalid.
    EXPECT_CALL(settings, SetValue(std::wstring(Nominated), _, 1, PropertyChangedBy::Logic));
    flsettings::WriteSettingParticipantIdentifier(shared, Nominated, flhelper::InvalidParticipantIdentifier,
                                                  1, 1);
    EXPECT_FALSE(flsettings::ReadSettingParticipantIdentifier(&settings, Nominated).IsValid());
    EXPECT_EQ(flsettings::ReadSettingParticipantIdentifier(&settings, Nominated),
              flhelper::InvalidParticipantIdentifier);
}

TEST(ParticipantIdentifierSetting, AnythingButEightStoredBytesIsTheInvalidIdentifier) {
    const std::vector<std::pair<const char*, SettingValue>> cases = {
        {"nothing stored", SettingValue()},
        {"seven bytes", SettingValue(Bytes({1, 2, 3, 4, 5, 6, 7}))},
        {"nine bytes", SettingValue(Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}))},
        {"no buffer", SettingValue(flstd::ByteArrayTuple{8, nullptr})},
        {"an int64", SettingValue(int64_t{0x0000000100000002})},
        {"a text", SettingValue(std::wstring(L"[1,2]"))},
    };
    for (const auto& [what, stored] : cases) {
        SCOPED_TRACE(what);
        NiceMock<fltest::MockSettings> settings;
        EXPECT_CALL(settings, GetValue(std::wstring(Nominated))).WillOnce(Return(stored));
        // The value is read as it is, never through the logging typed read.
        EXPECT_CALL(settings, GetByteArray(_)).Times(0);
        EXPECT_EQ(flsettings::ReadSettingParticipantIdentifier(&settings, Nominated),
                  flhelper::InvalidParticipantIdentifier);
    }
}

TEST(ParticipantIdentifierSetting, WithoutSettingsReadsInvalidAndWritesNothing) {
    const std::shared_ptr<flsettings::ISettings> none;
    EXPECT_EQ(flsettings::ReadSettingParticipantIdentifier(nullptr, Nominated),
              flhelper::InvalidParticipantIdentifier);
    EXPECT_EQ(flsettings::ReadSettingParticipantIdentifier(none, Nominated),
              flhelper::InvalidParticipantIdentifier);
    flsettings::WriteSettingParticipantIdentifier(nullptr, Nominated, ParticipantIdentifier(1, 2));
    flsettings::WriteSettingParticipantIdentifier(none, Nominated, ParticipantIdentifier(1, 2));
    SUCCEED();
}

}  // namespace
