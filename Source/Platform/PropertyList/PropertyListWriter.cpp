#include "Platform/PropertyList/PropertyListWriter.h"

#include <cstdint>

namespace flplatform {
namespace {

constexpr char kHeader[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n";
constexpr char kFooter[] = "</plist>\n";

// Whether the text is well-formed UTF-8 that XML 1.0 can carry.
bool IsWritableText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7F) return false;
            ++i;
            continue;
        }
        std::size_t length = 0;
        uint32_t codePoint = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 2 && codePoint < 0x80) || (length == 3 && codePoint < 0x800) ||
                              (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        const bool nonCharacter = codePoint == 0xFFFE || codePoint == 0xFFFF;
        if (overlong || surrogate || nonCharacter || codePoint > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

void AppendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
}

class Writer {
public:
    bool Write(const PropertyListValue& value, int depth) {
        const std::string indent(static_cast<std::size_t>(depth), '\t');
        if (const std::string* text = value.AsString()) {
            if (!Check(*text, "string")) return false;
            m_out += indent + "<string>";
            AppendEscaped(m_out, *text);
            m_out += "</string>\n";
        } else if (const bool* flag = value.AsBool()) {
            m_out += indent + (*flag ? "<true/>\n" : "<false/>\n");
        } else if (const int64_t* number = value.AsInteger()) {
            m_out += indent + "<integer>" + std::to_string(*number) + "</integer>\n";
        } else if (const PropertyListValue::Array* items = value.AsArray()) {
            if (items->empty()) {
                m_out += indent + "<array/>\n";
                return true;
            }
            m_out += indent + "<array>\n";
            for (const PropertyListValue& item : *items) {
                if (!Write(item, depth + 1)) return false;
            }
            m_out += indent + "</array>\n";
        } else if (const PropertyListValue::Dictionary* entries = value.AsDictionary()) {
            if (entries->empty()) {
                m_out += indent + "<dict/>\n";
                return true;
            }
            m_out += indent + "<dict>\n";
            for (const PropertyListValue::Entry& entry : *entries) {
                if (!Check(entry.first, "key")) return false;
                m_out += indent + "\t<key>";
                AppendEscaped(m_out, entry.first);
                m_out += "</key>\n";
                if (!Write(entry.second, depth + 1)) return false;
            }
            m_out += indent + "</dict>\n";
        }
        return true;
    }

    std::string m_out;
    std::string m_error;

private:
    bool Check(const std::string& text, const char* what) {
        if (IsWritableText(text)) return true;
        m_error = std::string("a ") + what + " is not valid UTF-8 or holds a control character";
        return false;
    }
};

}  // namespace

std::optional<std::string> PropertyListWriter::ToXml(const PropertyListValue& root, std::string* error) {
    Writer writer;
    writer.m_out = kHeader;
    if (!writer.Write(root, 0)) {
        if (error != nullptr) *error = writer.m_error;
        return std::nullopt;
    }
    writer.m_out += kFooter;
    return std::move(writer.m_out);
}

}  // namespace flplatform
