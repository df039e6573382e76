#pragma once

#include <string>

namespace flcustomizable {

// Texts of the custom configuration's JSON.
class CustomConfigurationJson {
public:
    // Decodes a protected text value: base64 of the UTF-16LE text, encrypted with the unpadded stored-data
    // cipher under the key of selector 0 and filled with zero units to whole blocks. Answers the text
    // without its trailing zero units. The empty text when the value is not strict base64 (standard
    // alphabet, "=" padding, white space allowed), when its bytes are no whole number of cipher blocks,
    // when the key is not configured, or when nothing but zero units remains. The value is never logged.
    static std::wstring ParseText(const std::wstring& value);
};

}  // namespace flcustomizable
