#include "Application/Customization/Color.h"

namespace flapplication {

namespace {

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHexBGRString(const std::wstring& text) {
    if (text.size() != 6) return std::nullopt;
    uint8_t channels[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color(channels[2], channels[1], channels[0]);
}

// Black text at 85 % opacity, as label text is drawn on a light background.
Color Color::LabelColor() { return Color(0, 0, 0, 217); }

Color Color::WindowBackgroundColor() { return Color(236, 236, 236); }

}  // namespace flapplication
