#include "Core/Helper/Dump/JsonEscape.h"

namespace JsonHelper {

std::string EscapeJsonString(const std::string& text, bool quote) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string result;
    result.reserve(text.size() + (quote ? 2 : 0));
    if (quote) result.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '\b':
                result += "\\b";
                break;
            case '\t':
                result += "\\t";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\f':
                result += "\\f";
                break;
            case '\r':
                result += "\\r";
                break;
            case '"':
                result += "\\\"";
                break;
            case '/':
                result += "\\/";
                break;
            case '\\':
                result += "\\\\";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                if (byte < 0x20) {
                    result += "\\u00";
                    result.push_back(kHexDigits[byte >> 4]);
                    result.push_back(kHexDigits[byte & 0x0F]);
                } else {
                    result.push_back(c);
                }
                break;
            }
        }
    }
    if (quote) result.push_back('"');
    return result;
}

}  // namespace JsonHelper
