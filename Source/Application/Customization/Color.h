#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flapplication {

// A colour of the branded areas of the user interface, 8 bits per channel. The core only passes it on; the
// windows draw it.
class Color {
public:
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

    // Six hexadecimal digits in blue, green, red order ("0000FF" is red), either letter case, opaque.
    // Any other text gives nothing.
    static std::optional<Color> FromHexBGRString(const std::wstring& text);

    // The fixed colours that stand for the system's text label colour and window background.
    static Color LabelColor();
    static Color WindowBackgroundColor();

    uint8_t Red() const { return m_red; }
    uint8_t Green() const { return m_green; }
    uint8_t Blue() const { return m_blue; }
    uint8_t Alpha() const { return m_alpha; }

    friend bool operator==(const Color&, const Color&) = default;

private:
    uint8_t m_red;
    uint8_t m_green;
    uint8_t m_blue;
    uint8_t m_alpha;
};

}  // namespace flapplication
