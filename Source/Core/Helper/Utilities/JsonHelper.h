#pragma once

#include <json/value.h>

#include <ostream>
#include <string>

// How the program writes and reads JSON text: written compactly (no line breaks, no indentation), read
// strictly (one object or array, no comments, no single quotes, no duplicate keys, keys and strings in valid
// UTF-8, nesting at most 100 deep).
namespace JsonHelper {

// The value as compact JSON text.
std::string WriteToString(const Json::Value& value);

// Writes the value as compact JSON text to the stream. False, with a logged line, when the writer fails or
// the stream cannot take the text.
bool WriteJsonObject(const Json::Value& value, std::ostream& out);

// Parses the text into `value`. Text after the value makes the parse fail unless `allowTrailingText` is set.
// On failure returns false and, when `error` is given, puts the reason there.
bool ReadFromString(const std::string& text, Json::Value& value, std::string* error = nullptr,
                    bool allowTrailingText = false);

}  // namespace JsonHelper
