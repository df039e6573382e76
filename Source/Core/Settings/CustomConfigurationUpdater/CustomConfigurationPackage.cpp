#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationPackage.h"

#include <json/value.h>

#include <cstdint>
#include <vector>

#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationFiles.h"

namespace flcustomizable {
bool CustomConfigurationPackage::DecodeStrictBase64(const std::string& text, std::string& bytes) {
    if (text.size() % 4 != 0) return false;
    const std::vector<uint8_t> decoded = flstd::Base64Decode(text);
    if (flstd::WideToUtf8(flstd::Base64Encode(decoded.data(), decoded.size())) != text) return false;
    bytes.assign(decoded.begin(), decoded.end());
    return true;
}

bool CustomConfigurationPackage::Parse(const std::string& body, std::map<std::string, std::string>& files,
                                       std::string& reason) {
    files.clear();
    Json::Value root;
    if (!JsonHelper::ReadFromString(body, root, nullptr) || !root.isObject()) {
        reason = "package is not a JSON object";
        return false;
    }
    uint64_t total = 0;
    std::map<std::string, std::string> unpacked;
    for (const std::string& name : root.getMemberNames()) {
        if (!CustomConfigurationFiles::IsAllowedFileName(name)) {
            reason = "package holds the entry \"" + name + "\" that is not a configuration file name";
            return false;
        }
        const Json::Value& member = root[name];
        if (!member.isString()) {
            reason = "entry \"" + name + "\" is not a text";
            return false;
        }
        // Base64 takes four characters per three bytes: anything longer cannot be within the limit.
        if (member.asString().size() / 4 * 3 > CustomConfigurationFiles::MaxFileSize + 3) {
            reason = "entry \"" + name + "\" exceeds the size limit";
            return false;
        }
        std::string bytes;
        if (!DecodeStrictBase64(member.asString(), bytes)) {
            reason = "entry \"" + name + "\" is not base64";
            return false;
        }
        if (bytes.size() > CustomConfigurationFiles::MaxFileSize) {
            reason = "entry \"" + name + "\" exceeds the size limit";
            return false;
        }
        total += bytes.size();
        if (total > CustomConfigurationFiles::MaxTotalSize) {
            reason = "package exceeds the size limit";
            return false;
        }
        unpacked.emplace(name, std::move(bytes));
    }
    for (const std::string_view required :
         {CustomConfigurationFiles::JsonFileName, CustomConfigurationFiles::SignatureFileName}) {
        if (unpacked.find(std::string(required)) == unpacked.end()) {
            reason = "package lacks \"" + std::string(required) + "\"";
            return false;
        }
    }
    files = std::move(unpacked);
    return true;
}

}  // namespace flcustomizable
