#include "Core/Management/MacHelpers/PrivilegedHelper/HelperArguments.h"

#include <array>
#include <utility>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Helper/Version/Edition.h"

namespace flmachelpers {
namespace {

struct Flag {
    const char* archiveKey;  // nullptr: not archived
    const char* commandLineName;
    bool HelperArguments::*member;
};

// The fourteen flags of the command line, in its order.
constexpr std::array<Flag, 14> kCommandLineFlags = {{
    {"deleteOverrides", "DeleteOverrides", &HelperArguments::deleteOverrides},
    {"loadDaemon", "LoadDaemon", &HelperArguments::loadDaemon},
    {"startAppAsProcess", "StartApp", &HelperArguments::startAppAsProcess},
    {"waitForGuiTermination", "WaitForGuiTermination", &HelperArguments::waitForGuiTermination},
    {nullptr, "WaitForServiceTermination", &HelperArguments::waitForServiceTermination},
    {"uninstall", "Uninstall", &HelperArguments::uninstall},
    {"deletePreferences", "DeletePreferences", &HelperArguments::deletePreferences},
    {"isHost", "IsHost", &HelperArguments::host},
    {"addAuthPluginMechanism", "AddAuthPluginMechanism", &HelperArguments::addAuthPluginMechanism},
    {"removeAuthPluginMechanism", "RemoveAuthPluginMechanism", &HelperArguments::removeAuthPluginMechanism},
    {"deleteAuthPlugin", "DeleteAuthPlugin", &HelperArguments::deleteAuthPlugin},
    {"configureTestMaster", "ConfigureTestMaster", &HelperArguments::configureTestMaster},
    {"installRemotePrinting", "InstallRemotePrinting", &HelperArguments::installRemotePrinting},
    {"uninstallRemotePrinting", "UninstallRemotePrinting", &HelperArguments::uninstallRemotePrinting},
}};

// Archived flags that have no command-line element of their own.
constexpr std::array<std::pair<const char*, bool HelperArguments::*>, 2> kArchiveOnlyFlags = {{
    {"updateLaunchPropertyLists", &HelperArguments::updateLaunchPropertyLists},
    {"launchPropertyListValue", &HelperArguments::launchPropertyListValue},
}};

const char* YesNo(bool value) { return value ? "YES" : "NO"; }

void AppendQuoted(std::vector<std::string>& arguments, const char* name, const std::string& value) {
    if (value.empty()) return;
    arguments.push_back(std::string("-") + name);
    arguments.push_back("\"" + value + "\"");
}

std::optional<HelperArguments> Fail(std::string* error, std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

HelperArguments::HelperArguments() : stringArguments(flhelper::HelperStringArguments::stringArguments()) {
    appPath = stringArguments->appFullPath(flversion::IsHostEdition());
    processLockName = flbranding::FLBranding::processLockName();
}

std::vector<std::string> HelperArguments::argumentsAsArray() const {
    std::vector<std::string> arguments;
    for (const Flag& flag : kCommandLineFlags) {
        arguments.push_back(std::string("-") + flag.commandLineName);
        arguments.push_back(YesNo(this->*flag.member));
    }
    AppendQuoted(arguments, "AppPath", appPath);
    AppendQuoted(arguments, "BundlePath", bundlePath.value_or(std::string()));
    AppendQuoted(arguments, "ProcessLockName", processLockName);
    if (updateLaunchPropertyLists) {
        arguments.push_back("-SetPropertyList");
        arguments.push_back(YesNo(launchPropertyListValue));
    }
    return arguments;
}

Json::Value HelperArguments::encodeValue() const {
    Json::Value archive(Json::objectValue);
    archive["appPath"] = appPath;
    archive["processLockName"] = processLockName;
    if (stringArguments) {
        Json::Value strings;
        JsonHelper::ReadFromString(stringArguments->encode(), strings);
        archive["stringArguments"] = strings;
    } else {
        archive["stringArguments"] = Json::Value();
    }
    for (const Flag& flag : kCommandLineFlags) {
        if (flag.archiveKey != nullptr) archive[flag.archiveKey] = this->*flag.member;
    }
    for (const auto& [key, member] : kArchiveOnlyFlags) archive[key] = this->*member;
    archive["bundlePath"] = bundlePath ? Json::Value(*bundlePath) : Json::Value();
    archive["testMasterConfig"] = testMasterConfig ? testMasterConfig->encode() : Json::Value();
    return archive;
}

std::string HelperArguments::encode() const { return JsonHelper::WriteToString(encodeValue()); }

std::optional<HelperArguments> HelperArguments::decode(const std::string& archive, std::string* error) {
    if (archive.size() > kMaxArchiveSize) {
        return Fail(error, "archive larger than " + std::to_string(kMaxArchiveSize) + " bytes");
    }
    Json::Value root;
    std::string reason;
    if (!JsonHelper::ReadFromString(archive, root, &reason))
        return Fail(error, "archive is no valid JSON: " + reason);
    return decodeValue(root, error);
}

std::optional<HelperArguments> HelperArguments::decodeValue(const Json::Value& archive, std::string* error) {
    if (!archive.isObject()) return Fail(error, "archive is no JSON object");
    HelperArguments result;

    const Json::Value& app = archive["appPath"];
    if (!app.isNull() && !app.isString()) return Fail(error, "appPath is not a string");
    result.appPath = app.isString() ? app.asString() : std::string();

    const Json::Value& lock = archive["processLockName"];
    if (!lock.isString()) return Fail(error, "processLockName is missing");
    result.processLockName = lock.asString();

    const Json::Value& bundle = archive["bundlePath"];
    if (!bundle.isString()) return Fail(error, "bundlePath is missing");
    result.bundlePath = bundle.asString();

    const Json::Value& strings = archive["stringArguments"];
    if (!strings.isObject()) return Fail(error, "stringArguments is missing");
    std::string stringsError;
    result.stringArguments =
        flhelper::HelperStringArguments::decode(JsonHelper::WriteToString(strings), &stringsError);
    if (!result.stringArguments) return Fail(error, "stringArguments: " + stringsError);

    auto readFlag = [&archive](const char* key, bool& out) {
        const Json::Value& value = archive[key];
        if (value.isNull()) {
            out = false;
            return true;
        }
        if (!value.isBool()) return false;
        out = value.asBool();
        return true;
    };
    for (const Flag& flag : kCommandLineFlags) {
        if (flag.archiveKey == nullptr) continue;
        if (!readFlag(flag.archiveKey, result.*flag.member)) {
            return Fail(error, std::string(flag.archiveKey) + " is not a boolean");
        }
    }
    for (const auto& [key, member] : kArchiveOnlyFlags) {
        if (!readFlag(key, result.*member)) return Fail(error, std::string(key) + " is not a boolean");
    }
    result.waitForServiceTermination = false;

    const Json::Value& configuration = archive["testMasterConfig"];
    if (!configuration.isNull()) {
        result.testMasterConfig = TestMasterConfiguration::decode(configuration);
        if (!result.testMasterConfig) return Fail(error, "testMasterConfig is malformed");
    }
    return result;
}

HelperArguments MakeHelperArguments(const HelperArgumentFlags& flags) {
    HelperArguments arguments;
    static_cast<HelperArgumentFlags&>(arguments) = flags;
    return arguments;
}

}  // namespace flmachelpers
