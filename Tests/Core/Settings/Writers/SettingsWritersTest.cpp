#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Settings/MockSettings.h"
#include "Core/Settings/Writers/SettingsWriters.h"

namespace {

using flsettings::ISettings;
using flsettings::PropertyChangedBy;
using flsettings::SettingValue;
using ::testing::_;
using ::testing::StrictMock;

flstd::ByteArrayTuple Bytes(std::vector<uint8_t> bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

struct WriterCase {
    const char* writer;
    std::function<void(ISettings*, const std::wstring&, int32_t, int32_t)> write;
    SettingValue expected;
    size_t alternative;
};

std::vector<WriterCase> WriterCases() {
    const flstd::ByteArrayTuple bytes = Bytes({0xDE, 0xAD, 0x01});
    return {
        {"WriteSettingInt",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::WriteSettingInt(s, n, -7, o, c);
         },
         SettingValue(int32_t{-7}), 1},
        {"WriteSettingString",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::WriteSettingString(s, n, L"PublicIP", o, c);
         },
         SettingValue(std::wstring(L"PublicIP")), 2},
        {"SetSettingValueBool",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::SetSettingValueBool(s, n, true, o, c);
         },
         SettingValue(true), 3},
        {"SetSettingValueByteArray",
         [bytes](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::SetSettingValueByteArray(s, n, bytes, o, c);
         },
         SettingValue(Bytes({0xDE, 0xAD, 0x01})), 4},
        {"SetSettingValueByteArray (wrapper)",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             const uint8_t data[] = {9, 8};
             flsettings::SetSettingValueByteArray(s, n, flstd::ByteArrayWrapper(data, sizeof data), o, c);
         },
         SettingValue(Bytes({9, 8})), 4},
        {"SetSettingValueIntList",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::SetSettingValueIntList(s, n, {3, 1, 2}, o, c);
         },
         SettingValue(std::vector<int32_t>{3, 1, 2}), 5},
        {"SetSettingValueStringList",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::SetSettingValueStringList(s, n, {L"a", L""}, o, c);
         },
         SettingValue(std::vector<std::wstring>{L"a", L""}), 6},
        {"SetSettingValueStringVector",
         [](ISettings* s, const std::wstring& n, int32_t o, int32_t c) {
             flsettings::SetSettingValueStringVector(s, n, {L"x"}, o, c);
         },
         SettingValue(std::vector<std::wstring>{L"x"}), 6},
    };
}

TEST(SettingsWriters, EachWriterSetsItsAlternativeWithOptionsPassedOn) {
    for (const auto& c : WriterCases()) {
        SCOPED_TRACE(c.writer);
        StrictMock<fltest::MockSettings> settings;
        SettingValue written;
        EXPECT_CALL(settings, SetValue(std::wstring(L"Key\\Sub"), _, 0, PropertyChangedBy::User))
            .WillOnce([&](const std::wstring&, const SettingValue& value, int32_t, PropertyChangedBy) {
                written = value;
            });
        EXPECT_CALL(settings, SetValue(std::wstring(L"Other"), _, 1, PropertyChangedBy::Logic))
            .WillOnce([&](const std::wstring&, const SettingValue& value, int32_t, PropertyChangedBy) {
                EXPECT_EQ(value, c.expected);
            });
        c.write(&settings, L"Key\\Sub", 0, 0);
        c.write(&settings, L"Other", 1, 1);
        EXPECT_EQ(written.index(), c.alternative);
        EXPECT_EQ(written, c.expected);
    }
}

TEST(SettingsWriters, DefaultsAndTheKeepAliveFlagsPassThrough) {
    StrictMock<fltest::MockSettings> settings;
    {
        ::testing::InSequence order;
        EXPECT_CALL(settings, SetValue(std::wstring(L"Is_RegularKeepAlive_Started"), SettingValue(false), 1,
                                       PropertyChangedBy::Logic));
        EXPECT_CALL(settings,
                    SetValue(std::wstring(L"Is_Logged_In"), SettingValue(true), 0, PropertyChangedBy::User));
        EXPECT_CALL(settings, SetValue(std::wstring(L"ConnectionHistory"),
                                       SettingValue(std::vector<int32_t>{}), 0, PropertyChangedBy::User));
        EXPECT_CALL(settings, SetValue(std::wstring(L"Proxy_Type"), SettingValue(int32_t{2}), 0,
                                       PropertyChangedBy::User));
    }
    flsettings::SetSettingValueBool(&settings, L"Is_RegularKeepAlive_Started", false, 1, 1);
    flsettings::SetSettingValueBool(&settings, L"Is_Logged_In", true, 0, 0);
    flsettings::SetSettingValueIntList(&settings, L"ConnectionHistory", {});
    // The shared-pointer forms reach the same object.
    const std::shared_ptr<ISettings> shared(&settings, [](ISettings*) {});
    flsettings::WriteSettingInt(shared, L"Proxy_Type", 2);
}

TEST(SettingsWriters, WithoutSettingsNothingHappens) {
    const std::shared_ptr<ISettings> none;
    ISettings* const noPointer = nullptr;
    flsettings::WriteSettingInt(nullptr, L"A", 1);
    flsettings::WriteSettingInt(none, L"A", 1);
    flsettings::WriteSettingString(noPointer, L"A", L"x", 0, 0);
    flsettings::WriteSettingString(none, L"A", L"x", 0, 0);
    flsettings::SetSettingValueBool(noPointer, L"A", true, 1, 1);
    flsettings::SetSettingValueBool(none, L"A", true);
    flsettings::SetSettingValueByteArray(noPointer, L"A", Bytes({1}));
    flsettings::SetSettingValueByteArray(none, L"A", flstd::ByteArrayWrapper());
    flsettings::SetSettingValueIntList(noPointer, L"A", {1});
    flsettings::SetSettingValueIntList(none, L"A", {1});
    flsettings::SetSettingValueStringList(noPointer, L"A", {L"a"});
    flsettings::SetSettingValueStringVector(none, L"A", {L"a"});
    SUCCEED();
}

}  // namespace
