#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionInfo.h"

#include <json/value.h>

#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"

namespace flcustomizable {

std::optional<CustomConfigurationRevisionInfo> CustomConfigurationRevisionInfo::Parse(const std::string& json,
                                                                                      std::string& reason) {
    Json::Value root;
    if (!JsonHelper::ReadFromString(json, root, nullptr) || !root.isObject()) {
        reason = "revision answer is not a JSON object";
        return std::nullopt;
    }
    const Json::Value& id = root["id"];
    if (!id.isString() || !IsValidCustomConfigurationId(id.asString())) {
        reason = "revision answer has no valid \"id\"";
        return std::nullopt;
    }
    const Json::Value& revision = root["revision"];
    if (!revision.isInt() || revision.asInt() < 0) {
        reason = "revision answer has no valid \"revision\"";
        return std::nullopt;
    }
    const Json::Value& revoked = root["revoked"];
    if (!revoked.isBool()) {
        reason = "revision answer has no valid \"revoked\"";
        return std::nullopt;
    }
    const Json::Value& expires = root["expires"];
    if (!expires.isInt64()) {
        reason = "revision answer has no valid \"expires\"";
        return std::nullopt;
    }
    return CustomConfigurationRevisionInfo{id.asString(), revision.asInt(), revoked.asBool(),
                                           expires.asInt64()};
}

std::string CustomConfigurationRevisionInfo::ToJson() const {
    Json::Value root(Json::objectValue);
    root["id"] = id;
    root["revision"] = revision;
    root["revoked"] = revoked;
    root["expires"] = Json::Int64(expires);
    return JsonHelper::WriteToString(root);
}

}  // namespace flcustomizable
