#include "Platform/Authorization/SystemAuthorizationRightsStore.h"

#include <sys/stat.h>

namespace flplatform {

int32_t SystemAuthorizationRightsStore::GetRight(const std::string&, Json::Value& definition) {
    definition = Json::Value();
    return kUnavailable;
}

int32_t SystemAuthorizationRightsStore::CreateAuthorization() { return kSuccess; }

int32_t SystemAuthorizationRightsStore::SetRight(const std::string&, const Json::Value&) {
    return kUnavailable;
}

void SystemAuthorizationRightsStore::FreeAuthorization() {}

bool SystemAuthorizationRightsStore::PluginBundleExists(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::lstat(path.c_str(), &status) == 0;
}

}  // namespace flplatform
