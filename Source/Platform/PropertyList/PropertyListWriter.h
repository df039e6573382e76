#pragma once

#include <optional>
#include <string>

#include "Platform/PropertyList/PropertyListValue.h"

namespace flplatform {

// Writes property lists as XML text in the standard layout: XML declaration, a "plist" element of version
// 1.0 (no document type line, which readers do not need), one element per line, nested elements indented
// by tabs. Dictionaries are written in their key order.
class PropertyListWriter {
public:
    // The XML text of the list, or std::nullopt (with the reason in `error` when given) when a key or a
    // string is not valid UTF-8 or holds a control character XML cannot carry (below 0x20 other than tab,
    // line feed and carriage return, or DEL).
    static std::optional<std::string> ToXml(const PropertyListValue& root, std::string* error = nullptr);
};

}  // namespace flplatform
