#include "Core/Helper/Utilities/JsonHelper.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

#include "Core/Helper/Logging/Logging.h"

namespace JsonHelper {
namespace {

constexpr int kNestingLimit = 100;

Json::StreamWriterBuilder CompactWriterBuilder() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return builder;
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
        if (reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return true;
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
