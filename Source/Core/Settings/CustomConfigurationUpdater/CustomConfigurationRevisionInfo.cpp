#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevisionInfo.h"

#include <json/value.h>

#include "Core/Helper/Utilities/JsonHelper.h"

namespace flcustomizable {

std::optional<CustomConfigurationRevisionInfo> CustomConfigurationRevisionInfo::Parse(const std::string& body,
                                                                                      std::string& reason) {
    Json::Value root;
    if (!JsonHelper::ReadFromString(body, root, nullptr) || !root.isObject()) {
        reason = "revision answer is not a JSON object";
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
    return CustomConfigurationRevisionInfo{revision.asInt(), revoked.asBool()};
}

}  // namespace flcustomizable
