#include "Core/Management/MacHelpers/PrivilegedHelper/TestMasterConfiguration.h"

namespace flmachelpers {
namespace {

// A present text, an absent or null key (nil), or a refusal.
bool ReadOptionalText(const Json::Value& object, const char* key, std::optional<std::string>& out) {
    const Json::Value& value = object[key];
    if (value.isNull()) {
        out.reset();
        return true;
    }
    if (!value.isString()) return false;
    out = value.asString();
    return true;
}

}  // namespace

Json::Value TestMasterConfiguration::encode() const {
    Json::Value archive(Json::objectValue);
    if (keepAliveServerName) archive["keepAliveServerName"] = *keepAliveServerName;
    if (customRouter) archive["customRouter"] = *customRouter;
    return archive;
}

std::optional<TestMasterConfiguration> TestMasterConfiguration::decode(const Json::Value& archive) {
    if (!archive.isObject()) return std::nullopt;
    TestMasterConfiguration configuration;
    if (!ReadOptionalText(archive, "keepAliveServerName", configuration.keepAliveServerName) ||
        !ReadOptionalText(archive, "customRouter", configuration.customRouter)) {
        return std::nullopt;
    }
    return configuration;
}

}  // namespace flmachelpers
