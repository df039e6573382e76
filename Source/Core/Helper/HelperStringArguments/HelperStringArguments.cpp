#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"

#include <json/value.h>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/SettingsStorage/SettingsDomainDefinitions.h"
#include "Core/Helper/Utilities/JsonHelper.h"

namespace flhelper {

using B = flbranding::FLBranding;
using S = SettingsDomainDefinitions;

const std::array<HelperStringArguments::Property, HelperStringArguments::kPropertyCount>&
HelperStringArguments::Properties() {
    static const std::array<Property, kPropertyCount> properties = {{
        {"appFullPath", &HelperStringArguments::m_appFullPath},
        {"hostAppFullPath", &HelperStringArguments::m_hostAppFullPath},
        {"applicationSupportPath", &HelperStringArguments::m_applicationSupportPath},
        {"settingsPath", &HelperStringArguments::m_settingsPath},
        {"installerIdentifier", &HelperStringArguments::m_installerIdentifier},
        {"installerHostIdentifier", &HelperStringArguments::m_installerHostIdentifier},
        {"settingsPListName", &HelperStringArguments::m_settingsPListName},
        {"settingsPListFileName", &HelperStringArguments::m_settingsPListFileName},
        {"settingsPListMachineName", &HelperStringArguments::m_settingsPListMachineName},
        {"settingsPListMachineFileName", &HelperStringArguments::m_settingsPListMachineFileName},
        {"settingsPListFileDefaultName", &HelperStringArguments::m_settingsPListFileDefaultName},
        {"settingsPListFileDefaultHostName", &HelperStringArguments::m_settingsPListFileDefaultHostName},
        {"legacySettingsFL9PListFileName", &HelperStringArguments::m_legacySettingsFL9PListFileName},
        {"legacySettingsFL9PListMachineFileName",
         &HelperStringArguments::m_legacySettingsFL9PListMachineFileName},
        {"legacySettingsFL10PListFileName", &HelperStringArguments::m_legacySettingsFL10PListFileName},
        {"legacySettingsFL10PListMachineFileName",
         &HelperStringArguments::m_legacySettingsFL10PListMachineFileName},
        {"launchPListLabelGUI", &HelperStringArguments::m_launchPListLabelGUI},
        {"launchPListLabelDesktop", &HelperStringArguments::m_launchPListLabelDesktop},
        {"launchPListLabelService", &HelperStringArguments::m_launchPListLabelService},
        {"launchPListLabelHelper", &HelperStringArguments::m_launchPListLabelHelper},
        {"launchPListLabelScriptExecutionHelper",
         &HelperStringArguments::m_launchPListLabelScriptExecutionHelper},
        {"launchPListPathGUI", &HelperStringArguments::m_launchPListPathGUI},
        {"launchPListPathDesktop", &HelperStringArguments::m_launchPListPathDesktop},
        {"launchPListPathService", &HelperStringArguments::m_launchPListPathService},
        {"launchPListPathHelper", &HelperStringArguments::m_launchPListPathHelper},
        {"launchPListPathScriptExecutionHelper",
         &HelperStringArguments::m_launchPListPathScriptExecutionHelper},
        {"executableNameGUI", &HelperStringArguments::m_executableNameGUI},
        {"executableNameGUIHost", &HelperStringArguments::m_executableNameGUIHost},
        {"executableNameService", &HelperStringArguments::m_executableNameService},
        {"executablePathDesktop", &HelperStringArguments::m_executablePathDesktop},
        {"executablePathBlessedHelper", &HelperStringArguments::m_executablePathBlessedHelper},
        {"executablePathScriptExecutionHelper",
         &HelperStringArguments::m_executablePathScriptExecutionHelper},
        {"remotePrintingInstallPkgName", &HelperStringArguments::m_remotePrintingInstallPkgName},
        {"remotePrintingPPDPath", &HelperStringArguments::m_remotePrintingPPDPath},
        {"remotePrintingFilterPath", &HelperStringArguments::m_remotePrintingFilterPath},
        {"remotePrintingPrinterIconPath", &HelperStringArguments::m_remotePrintingPrinterIconPath},
        {"remotePrintingDatabasePath", &HelperStringArguments::m_remotePrintingDatabasePath},
        {"scriptExecutionHelperRunScriptAsAdminRightName",
         &HelperStringArguments::m_scriptExecutionHelperRunScriptAsAdminRightName},
    }};
    return properties;
}

HelperStringArguments HelperStringArguments::stringArguments() { return HelperStringArguments(); }

HelperStringArguments::HelperStringArguments()
    : m_appFullPath(B::appFullDefaultPath()),
      m_hostAppFullPath(B::hostAppFullDefaultPath()),
      m_applicationSupportPath(B::applicationSupportPath()),
      m_settingsPath(S::settingsPath()),
      m_installerIdentifier(B::installerIdentifier()),
      m_installerHostIdentifier(B::installerHostIdentifier()),
      m_settingsPListName(S::settingsPListName()),
      m_settingsPListFileName(S::settingsPListFileName()),
      m_settingsPListMachineName(S::settingsPListMachineName()),
      m_settingsPListMachineFileName(S::settingsPListMachineFileName()),
      m_settingsPListFileDefaultName(S::settingsPListFileDefaultName()),
      m_settingsPListFileDefaultHostName(S::settingsPListFileDefaultHostName()),
      m_legacySettingsFL9PListFileName(S::settingsPListLegacyFL9FileName()),
      m_legacySettingsFL9PListMachineFileName(S::settingsPListLegacyFL9MachineFileName()),
      m_legacySettingsFL10PListFileName(S::settingsPListLegacyFL10FileName()),
      m_legacySettingsFL10PListMachineFileName(S::settingsPListLegacyFL10MachineFileName()),
      m_launchPListLabelGUI(B::launchPListLabelGUI()),
      m_launchPListLabelDesktop(B::launchPListLabelDesktop()),
      m_launchPListLabelService(B::launchPListLabelService()),
      m_launchPListLabelHelper(B::launchPListLabelHelper()),
      m_launchPListLabelScriptExecutionHelper(B::launchPListLabelScriptExecutionHelper()),
      m_launchPListPathGUI(B::launchPListPathGUI()),
      m_launchPListPathDesktop(B::launchPListPathDesktop()),
      m_launchPListPathService(B::launchPListPathService()),
      m_launchPListPathHelper(B::launchPListPathHelper()),
      m_launchPListPathScriptExecutionHelper(B::launchPListPathScriptExecutionHelper()),
      m_executableNameGUI(B::guiName()),
      m_executableNameGUIHost(B::guiHostName()),
      m_executableNameService(B::serviceName()),
      m_executablePathDesktop(B::executablePathDesktop()),
      m_executablePathBlessedHelper(B::blessedHelperJobPath()),
      m_executablePathScriptExecutionHelper(B::scriptExecutionHelperJobPath()),
      m_remotePrintingInstallPkgName("RemotePrintingPackage.pkg"),
      m_remotePrintingPPDPath("/etc/cups/ppd/FLPDF.ppd"),
      m_remotePrintingFilterPath("/usr/libexec/cups/filter/pdftoferrolink"),
      m_remotePrintingPrinterIconPath("/Library/Printers/Icons/Ferrolink.icns"),
      m_remotePrintingDatabasePath(B::remotePrintingDatabasePath()),
      m_scriptExecutionHelperRunScriptAsAdminRightName(B::scriptExecutionHelperRunScriptAsAdminRightName()) {}

HelperStringArguments::HelperStringArguments(EmptyTag) {}

HelperStringArguments HelperStringArguments::Empty() { return HelperStringArguments(EmptyTag{}); }

const std::string& HelperStringArguments::appFullPath(bool isHost) const {
    return isHost ? m_hostAppFullPath : m_appFullPath;
}

const std::string& HelperStringArguments::installerIdentifier(bool isHost) const {
    return isHost ? m_installerHostIdentifier : m_installerIdentifier;
}

std::string HelperStringArguments::nonnullString(const std::string* text) {
    return text != nullptr ? *text : "";
}

std::string HelperStringArguments::encode() const {
    Json::Value archive(Json::objectValue);
    for (const Property& property : Properties()) archive[property.key] = this->*property.member;
    return JsonHelper::WriteToString(archive);
}

std::optional<HelperStringArguments> HelperStringArguments::decode(const std::string& archive,
                                                                   std::string* error) {
    auto fail = [error](const std::string& reason) -> std::optional<HelperStringArguments> {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    if (archive.size() > kMaxArchiveSize)
        return fail("archive larger than " + std::to_string(kMaxArchiveSize) + " bytes");
    Json::Value root;
    std::string reason;
    if (!JsonHelper::ReadFromString(archive, root, &reason))
        return fail("archive is no valid JSON: " + reason);
    if (!root.isObject()) return fail("archive is no JSON object");

    HelperStringArguments result = Empty();
    for (const Property& property : Properties()) {
        const Json::Value* value =
            root.find(property.key, property.key + std::char_traits<char>::length(property.key));
        if (value == nullptr) continue;  // a missing property stays ""
        if (!value->isString()) return fail(std::string("property ") + property.key + " is not a string");
        const std::string text = value->asString();
        result.*property.member = nonnullString(&text);
    }
    return result;
}

HelperStringArguments HelperStringArguments::copy() const { return *this; }

}  // namespace flhelper
