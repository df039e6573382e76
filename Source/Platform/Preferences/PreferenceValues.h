#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The value model of the preference files. A domain is a JSON object; its members are either groups
// (plain objects, the dictionaries that backslash-separated keys map onto) or leaves. Leaves are booleans,
// numbers, texts (UTF-8), arrays, or typed leaves: objects with exactly one member whose name starts with
// "$" ({"$data": "<base64>"} for bytes; the settings storage adds {"$enc": "<base64>"}). Key segments never
// start with "$", so a typed leaf can never be mistaken for a group.
namespace flplatform::PreferenceValues {

// The separator of key segments: "MultiMedia\VideoSrc\Mac" is {"MultiMedia":{"VideoSrc":{"Mac":...}}}.
inline constexpr char KeySeparator = '\\';
// A key has at most this many segments and a value nests at most this deep, so that every file the
// preferences write can be read back (the reader refuses deeper nesting).
inline constexpr size_t MaxKeySegments = 32;
inline constexpr size_t MaxValueDepth = 32;

// Member names of the typed leaves.
inline constexpr char DataMember[] = "$data";
inline constexpr char EncryptedMember[] = "$enc";

// The key's segments; std::nullopt when the key is empty, is not valid UTF-8, has an empty segment, a segment
// that starts with "$", or more than MaxKeySegments segments.
std::optional<std::vector<std::string>> SplitKey(const std::string& key);
// The segments joined with the separator.
std::string JoinKey(const std::vector<std::string>& segments);

// An object with a member whose name starts with "$": a typed leaf.
bool IsTypedLeaf(const Json::Value& value);
// A plain object: a group of keys.
bool IsGroup(const Json::Value& value);

// True when the value may be stored: a boolean, an integer, a finite real, a UTF-8 text, an array of storable
// values, a typed leaf whose members are texts, or a group whose member names are valid key segments and
// whose members are storable; nested at most MaxValueDepth deep. Null is not a value (it stands for "none").
bool IsStorable(const Json::Value& value);

// {"$data": "<base64>"}.
Json::Value MakeData(const uint8_t* data, size_t length);
Json::Value MakeData(const std::vector<uint8_t>& bytes);
// The bytes of a {"$data": ...} leaf; std::nullopt for any other value.
std::optional<std::vector<uint8_t>> GetData(const Json::Value& value);

}  // namespace flplatform::PreferenceValues
