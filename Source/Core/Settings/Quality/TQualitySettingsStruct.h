#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace flhelper {
class BCommand;
}

namespace flshared {

// The quality settings of a connection: the quality mode (3 = custom), the colour depth in bits per pixel,
// the colour setting (the image quality level; also called compression, quality value or colours), and four
// switches. Sessions keep it in an observable property and compare it field by field, and it travels in
// commands, so its layout is fixed at 16 bytes: three 32-bit values, then four one-byte flags.
struct TQualitySettingsStruct {
    static constexpr uint32_t DefaultMode = 0;
    static constexpr uint32_t DefaultColorDepth = 8;
    static constexpr uint32_t DefaultColorSetting = 80;

    uint32_t mode = DefaultMode;
    uint32_t bpp = DefaultColorDepth;
    uint32_t color = DefaultColorSetting;
    bool removeWallpaper = true;
    bool hooks = true;
    bool disableAnimations = false;
    bool video = true;

    // A record holding the defaults (mode 0, depth 8, colour 80, remove wallpaper, hooks, animations on,
    // video).
    static TQualitySettingsStruct InitDefaults();

    // Adds parameters 10 = mode, 2 = colour depth, 4 = colour setting (signed 32-bit each) and the booleans
    // 11 = hooks, 3 = remove wallpaper, 49 = disable animations, 67 = video.
    void WriteToBCommand(flhelper::BCommand& command) const;

    // Updates the record from a quality-settings command: colour depth (parameter 2) and colour setting
    // (parameter 6) are always taken, 0 when absent; mode (16), remove wallpaper (17), hooks (18),
    // animations (21, stored negated as disable animations) and video (22) only when present.
    void ReadFromBCommand(const flhelper::BCommand& command);

    // "QualitySettings: mode=.. bpp=.. color=.. remove wallpaper=.. hooks=.. disable animations=.. video=.."
    // with the flags as 1 or 0.
    std::wstring ToString() const;

    friend bool operator==(const TQualitySettingsStruct&, const TQualitySettingsStruct&) = default;
};

static_assert(sizeof(TQualitySettingsStruct) == 16, "the quality settings record is 16 bytes");
static_assert(std::is_standard_layout_v<TQualitySettingsStruct>);

// Updates the record from a session info command: mode = 10, colour depth = 2, colour setting = 4, remove
// wallpaper = 3, hooks = 11, disable animations = 49, video = 67, each only when present. These are the
// parameters WriteToBCommand writes, so a written record reads back unchanged.
void ReadFromInfoCommand(TQualitySettingsStruct& settings, const flhelper::BCommand& command);

}  // namespace flshared
