#include "Platform/Preferences/PreferenceValues.h"

#include <cmath>

#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flplatform::PreferenceValues {
namespace {

// Text the JSON reader takes back: the writer would turn other bytes into U+FFFD, so two keys that differ
// only there would become one duplicated key, and the file would no longer read.
bool IsUtf8(const std::string& text) {
    boost::system::error_code error;
    (void)flstd::Utf8ToWideStrict(text, error);
    return !error;
}

bool IsValidSegment(const std::string& segment) {
    return !segment.empty() && segment.front() != '$' && IsUtf8(segment);
}

bool IsStorableAtDepth(const Json::Value& value, size_t depth) {
    if (depth > MaxValueDepth) return false;
    switch (value.type()) {
        case Json::booleanValue:
        case Json::intValue:
        case Json::uintValue:
            return true;
        case Json::stringValue:
            return IsUtf8(value.asString());
        case Json::realValue:
            return std::isfinite(value.asDouble());
        case Json::arrayValue:
            for (const auto& element : value) {
                if (!IsStorableAtDepth(element, depth + 1)) return false;
            }
            return true;
        case Json::objectValue:
            if (IsTypedLeaf(value)) {
                if (value.size() != 1) return false;
                const Json::Value& member = value[value.getMemberNames().front()];
                return member.isString() && IsUtf8(member.asString());
            }
            for (const auto& name : value.getMemberNames()) {
                if (!IsValidSegment(name) || name.find(KeySeparator) != std::string::npos) return false;
                if (!IsStorableAtDepth(value[name], depth + 1)) return false;
            }
            return true;
        case Json::nullValue:
        default:
            return false;
    }
}

}  // namespace

std::optional<std::vector<std::string>> SplitKey(const std::string& key) {
    std::vector<std::string> segments;
    size_t start = 0;
    for (;;) {
        const size_t separator = key.find(KeySeparator, start);
        std::string segment =
            key.substr(start, separator == std::string::npos ? std::string::npos : separator - start);
        if (!IsValidSegment(segment)) return std::nullopt;
        segments.push_back(std::move(segment));
        if (segments.size() > MaxKeySegments) return std::nullopt;
        if (separator == std::string::npos) break;
        start = separator + 1;
    }
    return segments;
}

std::string JoinKey(const std::vector<std::string>& segments) {
    std::string key;
    for (size_t i = 0; i < segments.size(); ++i) {
        // Between every two segments, also after an empty one (a file may hold a group named ""), so a
        // key never names another path than its segments.
        if (i > 0) key += KeySeparator;
        key += segments[i];
    }
    return key;
}

bool IsTypedLeaf(const Json::Value& value) {
    if (!value.isObject()) return false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string name = it.name();
        if (!name.empty() && name.front() == '$') return true;
    }
    return false;
}

bool IsGroup(const Json::Value& value) { return value.isObject() && !IsTypedLeaf(value); }

bool IsStorable(const Json::Value& value) { return IsStorableAtDepth(value, 1); }

Json::Value MakeData(const uint8_t* data, size_t length) {
    Json::Value leaf(Json::objectValue);
    leaf[DataMember] = flstd::WideToUtf8(flstd::Base64Encode(data, length));
    return leaf;
}

Json::Value MakeData(const std::vector<uint8_t>& bytes) { return MakeData(bytes.data(), bytes.size()); }

std::optional<std::vector<uint8_t>> GetData(const Json::Value& value) {
    if (!value.isObject() || value.size() != 1 || !value.isMember(DataMember)) return std::nullopt;
    const Json::Value& text = value[DataMember];
    if (!text.isString()) return std::nullopt;
    return flstd::Base64Decode(text.asString());
}

}  // namespace flplatform::PreferenceValues
