#include "Core/Helper/Launchd/BundleLaunchDaemon.h"

#include <boost/format.hpp>

#include "Core/Helper/Launchd/RootFileAccess.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Platform/Process/MainBundle.h"
#include "Platform/PropertyList/PropertyListWriter.h"

namespace flhelper {
namespace {

using flplatform::PropertyListValue;

std::string Dashed(std::string_view name) { return "-" + std::string(name); }

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

void LogNotFound(const wchar_t* method, const wchar_t* what) {
    ROVovaduz::sharedInstance().logErrorWithFormat(boost::wformat(L"%s: %s not found") % method % what);
}

// Writes one built list to its path. True when it was written with its rights, or when there was no list
// (missing executable) to write.
bool WriteList(const std::optional<PropertyListValue>& list, const std::string& path) {
    if (!list) {
        BundleLaunchDaemon::setLaunchPlistRightsForFile(path);
        return true;
    }
    const std::optional<std::string> xml = flplatform::PropertyListWriter::ToXml(*list);
    if (!xml) return false;
    return RootFileAccess::WriteLaunchPropertyList(path, *xml);
}

}  // namespace

bool BundleLaunchDaemon::setLaunchPlistRightsForFile(const std::string& path) {
    return RootFileAccess::ApplyLaunchPropertyListRights(path);
}

PropertyListValue BundleLaunchDaemon::commonLaunchdPropertyList(bool disabled) {
    PropertyListValue list = PropertyListValue::MakeDictionary();
    list.Set("KeepAlive", true);
    list.Set("RunAtLoad", true);
    list.Set("Disabled", disabled);
    return list;
}

std::optional<PropertyListValue> BundleLaunchDaemon::desktopLaunchdPropertyList(
    bool disabled, bool isHost, const HelperStringArguments& stringArguments) {
    const std::string executable =
        flplatform::MainBundle::pathForAuxiliaryExecutable(stringArguments.executablePathDesktop());
    if (executable.empty()) {
        LogNotFound(L"-[NSBundle(LaunchDaemon) desktopLaunchdPropertyList:isHost:stringArguments:]",
                    L"desktopPath");
        return std::nullopt;
    }
    PropertyListValue list = commonLaunchdPropertyList(disabled);
    list.Set("Label", stringArguments.launchPListLabelDesktop());
    list.Set("LimitLoadToSessionType", PropertyListValue::MakeStringArray({"Aqua", "LoginWindow"}));
    list.Set("ProgramArguments", PropertyListValue::MakeStringArray(
                                     {executable, Dashed(kLaunchArgumentRunAsAgent), kLaunchdYes,
                                      Dashed(kLaunchArgumentModule), isHost ? kModuleHost : kModuleFull}));
    list.Set("WorkingDirectory", FolderOf(executable));
    list.Set("ProcessType", "Interactive");
    return list;
}

std::optional<PropertyListValue> BundleLaunchDaemon::guiLaunchdPropertyList(
    bool disabled, bool isHost, const HelperStringArguments& stringArguments) {
    const std::string executable = flplatform::MainBundle::pathForAuxiliaryExecutable(
        isHost ? stringArguments.executableNameGUIHost() : stringArguments.executableNameGUI());
    if (executable.empty()) {
        LogNotFound(L"-[NSBundle(LaunchDaemon) guiLaunchdPropertyList:isHost:stringArguments:]",
                    L"mainAppPath");
        return std::nullopt;
    }
    PropertyListValue list = commonLaunchdPropertyList(disabled);
    list.Set("Label", stringArguments.launchPListLabelGUI());
    list.Set("LimitLoadToSessionType", PropertyListValue::MakeStringArray({"Aqua"}));
    list.Set("ProgramArguments", PropertyListValue::MakeStringArray(
                                     {executable, Dashed(kLaunchArgumentRunAsAgent), kLaunchdYes}));
    list.Set("WorkingDirectory", FolderOf(executable));
    return list;
}

std::optional<PropertyListValue> BundleLaunchDaemon::daemonLaunchdPropertyList(
    bool disabled, bool isHost, const HelperStringArguments& stringArguments) {
    const std::string executable =
        flplatform::MainBundle::pathForAuxiliaryExecutable(stringArguments.executableNameService());
    if (executable.empty()) {
        LogNotFound(L"-[NSBundle(LaunchDaemon) daemonLaunchdPropertyList:isHost:stringArguments:]",
                    L"daemonPath");
        return std::nullopt;
    }
    PropertyListValue list = commonLaunchdPropertyList(disabled);
    list.Set("Label", stringArguments.launchPListLabelService());
    list.Set("ProgramArguments",
             PropertyListValue::MakeStringArray(
                 {executable, Dashed(kLaunchArgumentModule), isHost ? kModuleHost : kModuleFull}));
    list.Set("WorkingDirectory", FolderOf(executable));
    return list;
}

bool BundleLaunchDaemon::writeLaunchDaemonPropertyLists(bool disabled, bool isHost,
                                                        const HelperStringArguments& stringArguments) {
    bool allWritten = true;
    allWritten = WriteList(daemonLaunchdPropertyList(disabled, isHost, stringArguments),
                           stringArguments.launchPListPathService()) &&
                 allWritten;
    allWritten = WriteList(desktopLaunchdPropertyList(disabled, isHost, stringArguments),
                           stringArguments.launchPListPathDesktop()) &&
                 allWritten;
    allWritten = WriteList(guiLaunchdPropertyList(disabled, isHost, stringArguments),
                           stringArguments.launchPListPathGUI()) &&
                 allWritten;
    return allWritten;
}

}  // namespace flhelper
