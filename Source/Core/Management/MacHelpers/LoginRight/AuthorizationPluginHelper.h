#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace flmachelpers {

// Keeps the product's login-window authorization plug-in listed, or not, among the mechanisms of the login
// right "system.login.console" in the authorization database (flplatform::IAuthorizationRightsStore's
// current store). The plug-in's entry goes directly before the first mechanism that begins with
// "loginwindow:login". Results are the database's status codes. Synchronous; keeps no state.
class AuthorizationPluginHelper {
public:
    static constexpr const char* kRightName = "system.login.console";
    static constexpr const char* kPluginName = "FerrolinkAuthPlugin";
    static constexpr const char* kPluginMechanism = "start";
    static constexpr const char* kAnchorPrefix = "loginwindow:login";
    static constexpr const char* kPluginBundlePath =
        "/Library/Security/SecurityAgentPlugins/FerrolinkAuthPlugin.bundle";
    static constexpr const char* kMechanismClass = "evaluate-mechanisms";

    // The class is a non-empty text other than "evaluate-mechanisms".
    static constexpr int32_t kInvalidClass = -60008;
    // The class or the mechanisms are missing or of the wrong kind.
    static constexpr int32_t kMalformedRight = -4960;

    // "FerrolinkAuthPlugin:start".
    static std::string authPluginMechanismEntry();

    // Reads the right; on success (0) hands out the definition and its mechanisms list through the
    // pointers that are given. Otherwise the database's status, kInvalidClass or kMalformedRight.
    static int32_t rightsWithRightsDictionary(Json::Value* rights, Json::Value* mechanisms);
    // 0 for the text "evaluate-mechanisms"; kInvalidClass for another non-empty text; kMalformedRight for
    // a missing, empty or non-text value.
    static int32_t isAuthorizationClassValid(const Json::Value& classValue);

    // The right cannot be read, or its mechanisms lack the entry.
    static bool shouldAuthPluginBeAddedToDatabase();
    // The right can be read and its mechanisms lack the entry.
    static bool shouldAuthPluginBeRemovedFromDisk();

    static void addAuthPluginMechanism();
    static void removeAuthPluginMechanism();
    // Adds (remove false) or removes the entry and writes the right back when that changes it. Adding
    // needs the plug-in bundle on disk; removing does not look.
    static void changeAuthPluginMechanismWithRemove(bool remove);

    // A copy of the list without any element equal to the text; empty when there is none.
    static std::optional<Json::Value> removeMechanismString(const std::string& text,
                                                            const Json::Value& array);
    // A copy of the list with the text inserted before the first element that begins with `prefix`; empty
    // when no element does.
    static std::optional<Json::Value> addMechanismString(const std::string& text, const Json::Value& array,
                                                         const std::string& prefix);
};

// The core's entry point: removes the plug-in's entry from the login right.
void RemoveAuthPluginMechanism();

}  // namespace flmachelpers
