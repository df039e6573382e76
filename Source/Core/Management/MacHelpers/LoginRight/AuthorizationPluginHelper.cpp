#include "Core/Management/MacHelpers/LoginRight/AuthorizationPluginHelper.h"

#include <boost/format.hpp>

#include "Core/Helper/Logging/ROVovaduz.h"
#include "Platform/Authorization/IAuthorizationRightsStore.h"

namespace flmachelpers {
namespace {

bool Contains(const Json::Value& array, const std::string& text) {
    if (!array.isArray()) return false;
    for (const Json::Value& element : array) {
        if (element.isString() && element.asString() == text) return true;
    }
    return false;
}

}  // namespace

std::string AuthorizationPluginHelper::authPluginMechanismEntry() {
    return std::string(kPluginName) + ":" + kPluginMechanism;
}

int32_t AuthorizationPluginHelper::isAuthorizationClassValid(const Json::Value& classValue) {
    if (!classValue.isString() || classValue.asString().empty()) return kMalformedRight;
    return classValue.asString() == kMechanismClass ? 0 : kInvalidClass;
}

int32_t AuthorizationPluginHelper::rightsWithRightsDictionary(Json::Value* rights, Json::Value* mechanisms) {
    Json::Value definition;
    const int32_t status = flplatform::IAuthorizationRightsStore::Current()->GetRight(kRightName, definition);
    if (status != 0) return status;
    if (!definition.isObject()) return kMalformedRight;
    const int32_t classStatus = isAuthorizationClassValid(definition.get("class", Json::Value()));
    if (classStatus != 0) return classStatus;
    const Json::Value list = definition.get("mechanisms", Json::Value());
    if (!list.isArray()) return kMalformedRight;
    if (rights != nullptr) *rights = definition;
    if (mechanisms != nullptr) *mechanisms = list;
    return 0;
}

bool AuthorizationPluginHelper::shouldAuthPluginBeAddedToDatabase() {
    Json::Value mechanisms;
    if (rightsWithRightsDictionary(nullptr, &mechanisms) != 0) return true;
    return !Contains(mechanisms, authPluginMechanismEntry());
}

bool AuthorizationPluginHelper::shouldAuthPluginBeRemovedFromDisk() {
    Json::Value mechanisms;
    if (rightsWithRightsDictionary(nullptr, &mechanisms) != 0) return false;
    return !Contains(mechanisms, authPluginMechanismEntry());
}

void AuthorizationPluginHelper::addAuthPluginMechanism() { changeAuthPluginMechanismWithRemove(false); }

void AuthorizationPluginHelper::removeAuthPluginMechanism() { changeAuthPluginMechanismWithRemove(true); }

void AuthorizationPluginHelper::changeAuthPluginMechanismWithRemove(bool remove) {
    const std::string entry = authPluginMechanismEntry();
    const auto store = flplatform::IAuthorizationRightsStore::Current();
    if (!remove && !store->PluginBundleExists(kPluginBundlePath)) {
        ROVovaduz::sharedInstance().logErrorMessage(std::string(kPluginName) + " couldn't be located!");
        return;
    }

    // Without an authorization no definition is read, so nothing changes.
    const bool authorized = store->CreateAuthorization() == 0;
    Json::Value rights;
    Json::Value mechanisms;
    const bool read = authorized && rightsWithRightsDictionary(&rights, &mechanisms) == 0;
    const bool present = read && Contains(mechanisms, entry);

    std::optional<Json::Value> changed;
    if (read && present == remove) {
        changed = remove ? removeMechanismString(entry, mechanisms)
                         : addMechanismString(entry, mechanisms, kAnchorPrefix);
    }
    if (changed) {
        Json::Value definition = rights;
        definition["mechanisms"] = *changed;
        const int32_t status = store->SetRight(kRightName, definition);
        if (status != 0) {
            ROVovaduz::sharedInstance().logErrorWithFormat(
                boost::wformat(L"The rights entry %s couldn't be written back (error:%d)") % kRightName %
                status);
        }
    }
    if (authorized) store->FreeAuthorization();
}

std::optional<Json::Value> AuthorizationPluginHelper::removeMechanismString(const std::string& text,
                                                                            const Json::Value& array) {
    if (!Contains(array, text)) return std::nullopt;
    Json::Value copy(Json::arrayValue);
    for (const Json::Value& element : array) {
        if (!(element.isString() && element.asString() == text)) copy.append(element);
    }
    return copy;
}

std::optional<Json::Value> AuthorizationPluginHelper::addMechanismString(const std::string& text,
                                                                         const Json::Value& array,
                                                                         const std::string& prefix) {
    if (!array.isArray()) return std::nullopt;
    // The first element that begins with the prefix is also the first equal to itself, so the text goes
    // directly before it.
    Json::ArrayIndex anchor = array.size();
    for (Json::ArrayIndex index = 0; index < array.size(); ++index) {
        const Json::Value& element = array[index];
        if (element.isString() && element.asString().rfind(prefix, 0) == 0) {
            anchor = index;
            break;
        }
    }
    if (anchor == array.size()) return std::nullopt;
    Json::Value copy(Json::arrayValue);
    for (Json::ArrayIndex index = 0; index < array.size(); ++index) {
        if (index == anchor) copy.append(text);
        copy.append(array[index]);
    }
    return copy;
}

void RemoveAuthPluginMechanism() { AuthorizationPluginHelper::removeAuthPluginMechanism(); }

}  // namespace flmachelpers
