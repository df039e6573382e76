#pragma once

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>

namespace flplatform {

// The system's authorization database as the login-right editor sees it: named rights whose definitions
// are dictionaries (a "class" text and, for mechanism rights, an ordered "mechanisms" list), read and
// written under an authorization, plus the question whether an authorization plug-in bundle is installed.
// Results are the system's status codes: 0 for success, a negative code otherwise.
//
// The process has one current store (Current); tests put an in-memory one in its place.
class IAuthorizationRightsStore {
public:
    static constexpr int32_t kSuccess = 0;
    // What the database answers when it cannot be reached (a generic failure).
    static constexpr int32_t kUnavailable = -1;

    virtual ~IAuthorizationRightsStore() = default;

    // The definition of the right, into `definition`; the status of the read.
    virtual int32_t GetRight(const std::string& right, Json::Value& definition) = 0;
    // Makes an authorization without rights for the changes that follow; the status.
    virtual int32_t CreateAuthorization() = 0;
    // Replaces the definition of the right (under the authorization made before); the status.
    virtual int32_t SetRight(const std::string& right, const Json::Value& definition) = 0;
    // Releases the authorization made by CreateAuthorization.
    virtual void FreeAuthorization() = 0;
    // Whether the plug-in bundle exists at the path.
    virtual bool PluginBundleExists(const std::string& path) = 0;

    // The process's store: the system's (SystemAuthorizationRightsStore) unless a test set another.
    static std::shared_ptr<IAuthorizationRightsStore> Current();
    // Tests only: the store Current answers; null restores the system's.
    static void SetCurrentForTests(std::shared_ptr<IAuthorizationRightsStore> store);
};

}  // namespace flplatform
