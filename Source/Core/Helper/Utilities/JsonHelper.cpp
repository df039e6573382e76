#include "Core/Helper/Utilities/JsonHelper.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace JsonHelper {
namespace {

constexpr int kNestingLimit = 100;

Json::StreamWriterBuilder CompactWriterBuilder() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return builder;
}

bool IsValidUtf8(const char* begin, const char* end) {
    boost::system::error_code error;
    (void)flstd::Utf8ToWideStrict(std::string(begin, end), error);
    return !error;
}

// Every key and string of the value is valid UTF-8. JSON text is UTF-8; a reader that kept other bytes
// would hand them on, and the writer turns each into U+FFFD, so two keys that differ only there become
// one duplicated key and the written text no longer reads.
bool HoldsOnlyUtf8(const Json::Value& value) {
    if (value.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        return !value.getString(&begin, &end) || IsValidUtf8(begin, end);
    }
    if (value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string key = it.name();
            if (!IsValidUtf8(key.data(), key.data() + key.size()) || !HoldsOnlyUtf8(*it)) return false;
        }
        return true;
    }
    if (value.isArray()) {
        for (const Json::Value& element : value) {
            if (!HoldsOnlyUtf8(element)) return false;
        }
    }
    return true;
}

}  // namespace

std::string WriteToString(const Json::Value& value) {
    return Json::writeString(CompactWriterBuilder(), value);
}

bool WriteJsonObject(const Json::Value& value, std::ostream& out) {
    try {
        const std::unique_ptr<Json::StreamWriter> writer(CompactWriterBuilder().newStreamWriter());
        // The writer reports success whatever became of the text; a stream that failed lost it.
        if (writer->write(value, &out) == 0 && out.good()) return true;
        FL_LOG(LogLevelError, L"JsonHelper::WriteJsonObject(): Could not write JSON object to ostream");
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) {
            LogException(L"JsonHelper::WriteJsonObject(): Could not write JSON object to ostream", exception);
        }
    }
    return false;
}

bool ReadFromString(const std::string& text, Json::Value& value, std::string* error, bool allowTrailingText) {
    try {
        Json::CharReaderBuilder builder;
        Json::CharReaderBuilder::strictMode(&builder.settings_);
        builder["stackLimit"] = kNestingLimit;
        if (allowTrailingText) builder["failIfExtra"] = false;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        if (reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
            if (HoldsOnlyUtf8(value)) return true;
            value = Json::Value();
            errors = "a key or string is not valid UTF-8";
        }
        if (error != nullptr) *error = errors;
    } catch (const std::exception& exception) {
        // The reader throws, among others, for a nesting deeper than the limit.
        if (GetLogLevel() <= LogLevelError) {
            LogException(L"JsonHelper::ReadFromString(): Could not parse given input", exception);
        }
        if (error != nullptr) *error = exception.what();
    }
    return false;
}

}  // namespace JsonHelper
