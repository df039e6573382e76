#include <gtest/gtest.h>

#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Settings/Quality/TQualitySettingsStruct.h"

namespace {

using flhelper::BCommand;
using flshared::TQualitySettingsStruct;

TQualitySettingsStruct Custom() {
    TQualitySettingsStruct settings;
    settings.mode = 3;
    settings.bpp = 32;
    settings.color = 55;
    settings.removeWallpaper = false;
    settings.hooks = false;
    settings.disableAnimations = true;
    settings.video = false;
    return settings;
}

TEST(TQualitySettingsStructTest, DefaultsAreModeZeroDepthEightColourEighty) {
    const TQualitySettingsStruct settings;
    EXPECT_EQ(settings.mode, 0u);
    EXPECT_EQ(settings.bpp, 8u);
    EXPECT_EQ(settings.color, 80u);
    EXPECT_TRUE(settings.removeWallpaper);
    EXPECT_TRUE(settings.hooks);
    EXPECT_FALSE(settings.disableAnimations);
    EXPECT_TRUE(settings.video);
    EXPECT_EQ(TQualitySettingsStruct::InitDefaults(), settings);
}

TEST(TQualitySettingsStructTest, EqualityComparesEveryField) {
    const TQualitySettingsStruct base;
    const auto differsIn = [&](auto change) {
        TQualitySettingsStruct other;
        change(other);
        return !(other == base);
    };
    EXPECT_TRUE(differsIn([](auto& s) { s.mode = 1; }));
    EXPECT_TRUE(differsIn([](auto& s) { s.bpp = 16; }));
    EXPECT_TRUE(differsIn([](auto& s) { s.color = 81; }));
    EXPECT_TRUE(differsIn([](auto& s) { s.removeWallpaper = false; }));
    EXPECT_TRUE(differsIn([](auto& s) { s.hooks = false; }));
    EXPECT_TRUE(differsIn([](auto& s) { s.disableAnimations = true; }));
    EXPECT_TRUE(differsIn([](auto& s) { s.video = false; }));
}

TEST(TQualitySettingsStructTest, WriterSetsItsSevenParameters) {
    BCommand command(1);
    Custom().WriteToBCommand(command);
    EXPECT_EQ(command.GetParamInt32(10), std::make_pair(uint64_t{4}, int32_t{3}));
    EXPECT_EQ(command.GetParamInt32(2), std::make_pair(uint64_t{4}, int32_t{32}));
    EXPECT_EQ(command.GetParamInt32(4), std::make_pair(uint64_t{4}, int32_t{55}));
    EXPECT_EQ(command.GetParamBool(11), std::make_pair(uint64_t{1}, false));
    EXPECT_EQ(command.GetParamBool(3), std::make_pair(uint64_t{1}, false));
    EXPECT_EQ(command.GetParamBool(49), std::make_pair(uint64_t{1}, true));
    EXPECT_EQ(command.GetParamBool(67), std::make_pair(uint64_t{1}, false));
    // Nothing else: a reader of the quality-settings command must not mistake it for one.
    EXPECT_FALSE(command.HasParam(6));
    EXPECT_FALSE(command.HasParam(16));
}

TEST(TQualitySettingsStructTest, WrittenRecordReadsBackFromTheInfoCommand) {
    BCommand command(1);
    Custom().WriteToBCommand(command);
    TQualitySettingsStruct read;
    flshared::ReadFromInfoCommand(read, command);
    EXPECT_EQ(read, Custom());

    // An info command without the parameters keeps what the record held.
    TQualitySettingsStruct untouched = Custom();
    flshared::ReadFromInfoCommand(untouched, BCommand(1));
    EXPECT_EQ(untouched, Custom());
}

TEST(TQualitySettingsStructTest, QualityCommandAlwaysSetsDepthAndColourAndTheRestOnlyWhenPresent) {
    {
        SCOPED_TRACE("only depth and colour");
        BCommand command(1);
        command.AddParamUInt32(2, 16);
        command.AddParamUInt32(6, 50);
        TQualitySettingsStruct settings = Custom();
        settings.ReadFromBCommand(command);
        TQualitySettingsStruct expected = Custom();
        expected.bpp = 16;
        expected.color = 50;
        EXPECT_EQ(settings, expected);
    }
    {
        SCOPED_TRACE("depth and colour absent read as 0");
        TQualitySettingsStruct settings;
        settings.ReadFromBCommand(BCommand(1));
        TQualitySettingsStruct expected;
        expected.bpp = 0;
        expected.color = 0;
        EXPECT_EQ(settings, expected);
    }
    {
        SCOPED_TRACE("animations on means disable animations false");
        BCommand command(1);
        command.AddParamBool(21, true);
        TQualitySettingsStruct settings;
        settings.disableAnimations = true;
        settings.ReadFromBCommand(command);
        EXPECT_FALSE(settings.disableAnimations);

        BCommand off(1);
        off.AddParamBool(21, false);
        settings.ReadFromBCommand(off);
        EXPECT_TRUE(settings.disableAnimations);
    }
    {
        SCOPED_TRACE("every parameter present");
        BCommand command(1);
        command.AddParamUInt32(2, 24);
        command.AddParamUInt32(6, 70);
        command.AddParamUInt32(16, 3);
        command.AddParamBool(17, false);
        command.AddParamBool(18, false);
        command.AddParamBool(21, false);
        command.AddParamBool(22, false);
        TQualitySettingsStruct settings;
        settings.ReadFromBCommand(command);
        TQualitySettingsStruct expected = Custom();
        expected.bpp = 24;
        expected.color = 70;
        EXPECT_EQ(settings, expected);
    }
}

TEST(TQualitySettingsStructTest, TextNamesEveryField) {
    const std::wstring text = TQualitySettingsStruct{}.ToString();
    EXPECT_EQ(text.rfind(L"QualitySettings:", 0), 0u) << text;
    EXPECT_NE(text.find(L" mode=0"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L" bpp=8"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L" color=80"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L" remove wallpaper=1"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L" hooks=1"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L" disable animations=0"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L" video=1"), std::wstring::npos) << text;
}

}  // namespace
