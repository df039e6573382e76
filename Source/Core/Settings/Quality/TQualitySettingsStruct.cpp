#include "Core/Settings/Quality/TQualitySettingsStruct.h"

#include <sstream>

#include "Core/Helper/Command/BCommand.h"

namespace flshared {

namespace {

// Parameters of the command WriteToBCommand fills (and of the session info command).
constexpr uint8_t ParamInfoMode = 10;
constexpr uint8_t ParamInfoColorDepth = 2;
constexpr uint8_t ParamInfoColorSetting = 4;
constexpr uint8_t ParamInfoHooks = 11;
constexpr uint8_t ParamInfoRemoveWallpaper = 3;
constexpr uint8_t ParamInfoDisableAnimations = 49;
constexpr uint8_t ParamInfoVideo = 67;

// Parameters of the quality-settings command.
constexpr uint8_t ParamColorDepth = 2;
constexpr uint8_t ParamColorSetting = 6;
constexpr uint8_t ParamMode = 16;
constexpr uint8_t ParamRemoveWallpaper = 17;
constexpr uint8_t ParamHooks = 18;
constexpr uint8_t ParamAnimations = 21;
constexpr uint8_t ParamVideo = 22;

void ReadUInt32IfPresent(const flhelper::BCommand& command, uint8_t id, uint32_t& target) {
    const auto [length, value] = command.GetParamUInt32(id);
    if (length != 0) target = value;
}

void ReadBoolIfPresent(const flhelper::BCommand& command, uint8_t id, bool& target) {
    const auto [length, value] = command.GetParamBool(id);
    if (length != 0) target = value;
}

}  // namespace

TQualitySettingsStruct TQualitySettingsStruct::InitDefaults() { return TQualitySettingsStruct{}; }

void TQualitySettingsStruct::WriteToBCommand(flhelper::BCommand& command) const {
    command.AddParamInt32(ParamInfoMode, static_cast<int32_t>(mode));
    command.AddParamInt32(ParamInfoColorDepth, static_cast<int32_t>(bpp));
    command.AddParamInt32(ParamInfoColorSetting, static_cast<int32_t>(color));
    command.AddParamBool(ParamInfoHooks, hooks);
    command.AddParamBool(ParamInfoRemoveWallpaper, removeWallpaper);
    command.AddParamBool(ParamInfoDisableAnimations, disableAnimations);
    command.AddParamBool(ParamInfoVideo, video);
}

void TQualitySettingsStruct::ReadFromBCommand(const flhelper::BCommand& command) {
    bpp = command.GetParamUInt32(ParamColorDepth).second;
    color = command.GetParamUInt32(ParamColorSetting).second;
    ReadUInt32IfPresent(command, ParamMode, mode);
    ReadBoolIfPresent(command, ParamRemoveWallpaper, removeWallpaper);
    ReadBoolIfPresent(command, ParamHooks, hooks);
    const auto [animationsLength, animations] = command.GetParamBool(ParamAnimations);
    if (animationsLength != 0) disableAnimations = !animations;
    ReadBoolIfPresent(command, ParamVideo, video);
}

std::wstring TQualitySettingsStruct::ToString() const {
    std::wostringstream text;
    text << L"QualitySettings:" << L" mode=" << mode << L" bpp=" << bpp << L" color=" << color
         << L" remove wallpaper=" << removeWallpaper << L" hooks=" << hooks << L" disable animations="
         << disableAnimations << L" video=" << video;
    return text.str();
}

void ReadFromInfoCommand(TQualitySettingsStruct& settings, const flhelper::BCommand& command) {
    ReadUInt32IfPresent(command, ParamInfoMode, settings.mode);
    ReadUInt32IfPresent(command, ParamInfoColorDepth, settings.bpp);
    ReadUInt32IfPresent(command, ParamInfoColorSetting, settings.color);
    ReadBoolIfPresent(command, ParamInfoRemoveWallpaper, settings.removeWallpaper);
    ReadBoolIfPresent(command, ParamInfoHooks, settings.hooks);
    ReadBoolIfPresent(command, ParamInfoDisableAnimations, settings.disableAnimations);
    ReadBoolIfPresent(command, ParamInfoVideo, settings.video);
}

}  // namespace flshared
