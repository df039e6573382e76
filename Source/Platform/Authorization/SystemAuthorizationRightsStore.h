#pragma once

#include "Platform/Authorization/IAuthorizationRightsStore.h"

namespace flplatform {

// The rights store of this system. Linux has no authorization database with rights and mechanisms: every
// read and write answers kUnavailable (-1) and changes nothing, so the login right always reads as not
// available. Making and releasing an authorization need nothing. Whether a plug-in bundle exists is
// answered from the file system (a folder or file at the path, not followed through a final link).
class SystemAuthorizationRightsStore : public IAuthorizationRightsStore {
public:
    int32_t GetRight(const std::string& right, Json::Value& definition) override;
    int32_t CreateAuthorization() override;
    int32_t SetRight(const std::string& right, const Json::Value& definition) override;
    void FreeAuthorization() override;
    bool PluginBundleExists(const std::string& path) override;
};

}  // namespace flplatform
