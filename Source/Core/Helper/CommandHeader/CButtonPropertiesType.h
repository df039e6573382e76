#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The button record of the message layer, as it arrives in the elements of a message command's button list.
class CButtonPropertiesType {
public:
    // What pressing the button does. The message layer decides; values it does not know are kept as they are.
    enum ButtonAction : uint32_t {
        ButtonAction_None = 0,
        // Opens the button's action parameter as a web address.
        ButtonAction_OpenUrl = 4,
        // Carried out at once, without showing anything.
        ButtonAction_Auto = 5,
    };

    struct ButtonProperties {
        uint32_t buttonId = 0;
        // Read from the element and kept; the message layer does not use it.
        uint32_t secondValue = 0;
        ButtonAction actionType = ButtonAction_None;
        // Seconds; 0 means no time-out.
        uint32_t timeoutSeconds = 0;
        std::wstring text;
        std::wstring actionParameter;

        friend bool operator==(const ButtonProperties&, const ButtonProperties&) = default;
    };

    // Reads one button element, all little-endian: u32 button id, u32 second value, u32 action type, u16
    // count and that many UTF-16 code units (text), u16 count and that many code units (action parameter),
    // u32 time-out in seconds. Every code unit becomes one character (surrogates are not combined). Reading
    // stops at the first field the bytes do not cover completely; that field and all after it stay 0 or
    // empty. Never throws on short input.
    static ButtonProperties ReadButtonProperties(const flstd::ByteArrayWrapper& bytes);
    static ButtonProperties ReadButtonProperties(const uint8_t* data, uint64_t length);
};

}  // namespace flhelper
