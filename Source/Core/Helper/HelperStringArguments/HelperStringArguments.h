#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace flhelper {

// The product's paths, preference names, launchd labels, executable names and remote-printing file
// locations in one value, as the launchd job lists, the privileged helpers and the installer need them.
// A value made with stringArguments() (or the default constructor) is filled from the brand table and the
// settings domain names; copies are independent values.
//
// The set can be archived to hand it to another process. The archive is a compact JSON object with one
// string per property, keyed by the property's name. Decoding reads it strictly and bounded; a receiver
// with privileges must not act on a decoded set but compute its own.
class HelperStringArguments {
public:
    // Archives larger than this are refused unread.
    static constexpr std::size_t kMaxArchiveSize = 64 * 1024;
    static constexpr std::size_t kPropertyCount = 38;

    // A set filled with this process's values.
    static HelperStringArguments stringArguments();
    // Fills every property with its initial value.
    HelperStringArguments();

    // A set whose every property is empty, the starting point of decoding.
    static HelperStringArguments Empty();

    // The host application's path when isHost, else the application's path.
    const std::string& appFullPath(bool isHost) const;
    // The host installer's identifier when isHost, else the installer's identifier.
    const std::string& installerIdentifier(bool isHost) const;
    // The text, or "" for none.
    static std::string nonnullString(const std::string* text);

    // The archive: a compact JSON object of the 38 properties keyed by their names.
    std::string encode() const;
    // Decodes an archive. A missing property is "", unknown keys are ignored. Returns std::nullopt (with
    // the reason in `error` when given) when the archive is larger than kMaxArchiveSize, is no JSON
    // object, or holds a property whose value is not a string.
    static std::optional<HelperStringArguments> decode(const std::string& archive,
                                                       std::string* error = nullptr);

    // An independent copy (the same as copying the value).
    HelperStringArguments copy() const;

    bool operator==(const HelperStringArguments&) const = default;

    // The 38 properties.
    const std::string& appFullPath() const { return m_appFullPath; }
    const std::string& hostAppFullPath() const { return m_hostAppFullPath; }
    const std::string& applicationSupportPath() const { return m_applicationSupportPath; }
    const std::string& settingsPath() const { return m_settingsPath; }
    const std::string& installerIdentifier() const { return m_installerIdentifier; }
    const std::string& installerHostIdentifier() const { return m_installerHostIdentifier; }
    const std::string& settingsPListName() const { return m_settingsPListName; }
    const std::string& settingsPListFileName() const { return m_settingsPListFileName; }
    const std::string& settingsPListMachineName() const { return m_settingsPListMachineName; }
    const std::string& settingsPListMachineFileName() const { return m_settingsPListMachineFileName; }
    const std::string& settingsPListFileDefaultName() const { return m_settingsPListFileDefaultName; }
    const std::string& settingsPListFileDefaultHostName() const { return m_settingsPListFileDefaultHostName; }
    const std::string& legacySettingsFL9PListFileName() const { return m_legacySettingsFL9PListFileName; }
    const std::string& legacySettingsFL9PListMachineFileName() const {
        return m_legacySettingsFL9PListMachineFileName;
    }
    const std::string& legacySettingsFL10PListFileName() const { return m_legacySettingsFL10PListFileName; }
    const std::string& legacySettingsFL10PListMachineFileName() const {
        return m_legacySettingsFL10PListMachineFileName;
    }
    const std::string& launchPListLabelGUI() const { return m_launchPListLabelGUI; }
    const std::string& launchPListLabelDesktop() const { return m_launchPListLabelDesktop; }
    const std::string& launchPListLabelService() const { return m_launchPListLabelService; }
    const std::string& launchPListLabelHelper() const { return m_launchPListLabelHelper; }
    const std::string& launchPListLabelScriptExecutionHelper() const {
        return m_launchPListLabelScriptExecutionHelper;
    }
    const std::string& launchPListPathGUI() const { return m_launchPListPathGUI; }
    const std::string& launchPListPathDesktop() const { return m_launchPListPathDesktop; }
    const std::string& launchPListPathService() const { return m_launchPListPathService; }
    const std::string& launchPListPathHelper() const { return m_launchPListPathHelper; }
    const std::string& launchPListPathScriptExecutionHelper() const {
        return m_launchPListPathScriptExecutionHelper;
    }
    const std::string& executableNameGUI() const { return m_executableNameGUI; }
    const std::string& executableNameGUIHost() const { return m_executableNameGUIHost; }
    const std::string& executableNameService() const { return m_executableNameService; }
    const std::string& executablePathDesktop() const { return m_executablePathDesktop; }
    const std::string& executablePathBlessedHelper() const { return m_executablePathBlessedHelper; }
    const std::string& executablePathScriptExecutionHelper() const {
        return m_executablePathScriptExecutionHelper;
    }
    const std::string& remotePrintingInstallPkgName() const { return m_remotePrintingInstallPkgName; }
    const std::string& remotePrintingPPDPath() const { return m_remotePrintingPPDPath; }
    const std::string& remotePrintingFilterPath() const { return m_remotePrintingFilterPath; }
    const std::string& remotePrintingPrinterIconPath() const { return m_remotePrintingPrinterIconPath; }
    const std::string& remotePrintingDatabasePath() const { return m_remotePrintingDatabasePath; }
    const std::string& scriptExecutionHelperRunScriptAsAdminRightName() const {
        return m_scriptExecutionHelperRunScriptAsAdminRightName;
    }

    void setAppFullPath(std::string value) { m_appFullPath = std::move(value); }
    void setHostAppFullPath(std::string value) { m_hostAppFullPath = std::move(value); }
    void setApplicationSupportPath(std::string value) { m_applicationSupportPath = std::move(value); }
    void setSettingsPath(std::string value) { m_settingsPath = std::move(value); }
    void setInstallerIdentifier(std::string value) { m_installerIdentifier = std::move(value); }
    void setInstallerHostIdentifier(std::string value) { m_installerHostIdentifier = std::move(value); }
    void setSettingsPListName(std::string value) { m_settingsPListName = std::move(value); }
    void setSettingsPListFileName(std::string value) { m_settingsPListFileName = std::move(value); }
    void setSettingsPListMachineName(std::string value) { m_settingsPListMachineName = std::move(value); }
    void setSettingsPListMachineFileName(std::string value) {
        m_settingsPListMachineFileName = std::move(value);
    }
    void setSettingsPListFileDefaultName(std::string value) {
        m_settingsPListFileDefaultName = std::move(value);
    }
    void setSettingsPListFileDefaultHostName(std::string value) {
        m_settingsPListFileDefaultHostName = std::move(value);
    }
    void setLegacySettingsFL9PListFileName(std::string value) {
        m_legacySettingsFL9PListFileName = std::move(value);
    }
    void setLegacySettingsFL9PListMachineFileName(std::string value) {
        m_legacySettingsFL9PListMachineFileName = std::move(value);
    }
    void setLegacySettingsFL10PListFileName(std::string value) {
        m_legacySettingsFL10PListFileName = std::move(value);
    }
    void setLegacySettingsFL10PListMachineFileName(std::string value) {
        m_legacySettingsFL10PListMachineFileName = std::move(value);
    }
    void setLaunchPListLabelGUI(std::string value) { m_launchPListLabelGUI = std::move(value); }
    void setLaunchPListLabelDesktop(std::string value) { m_launchPListLabelDesktop = std::move(value); }
    void setLaunchPListLabelService(std::string value) { m_launchPListLabelService = std::move(value); }
    void setLaunchPListLabelHelper(std::string value) { m_launchPListLabelHelper = std::move(value); }
    void setLaunchPListLabelScriptExecutionHelper(std::string value) {
        m_launchPListLabelScriptExecutionHelper = std::move(value);
    }
    void setLaunchPListPathGUI(std::string value) { m_launchPListPathGUI = std::move(value); }
    void setLaunchPListPathDesktop(std::string value) { m_launchPListPathDesktop = std::move(value); }
    void setLaunchPListPathService(std::string value) { m_launchPListPathService = std::move(value); }
    void setLaunchPListPathHelper(std::string value) { m_launchPListPathHelper = std::move(value); }
    void setLaunchPListPathScriptExecutionHelper(std::string value) {
        m_launchPListPathScriptExecutionHelper = std::move(value);
    }
    void setExecutableNameGUI(std::string value) { m_executableNameGUI = std::move(value); }
    void setExecutableNameGUIHost(std::string value) { m_executableNameGUIHost = std::move(value); }
    void setExecutableNameService(std::string value) { m_executableNameService = std::move(value); }
    void setExecutablePathDesktop(std::string value) { m_executablePathDesktop = std::move(value); }
    void setExecutablePathBlessedHelper(std::string value) {
        m_executablePathBlessedHelper = std::move(value);
    }
    void setExecutablePathScriptExecutionHelper(std::string value) {
        m_executablePathScriptExecutionHelper = std::move(value);
    }
    void setRemotePrintingInstallPkgName(std::string value) {
        m_remotePrintingInstallPkgName = std::move(value);
    }
    void setRemotePrintingPPDPath(std::string value) { m_remotePrintingPPDPath = std::move(value); }
    void setRemotePrintingFilterPath(std::string value) { m_remotePrintingFilterPath = std::move(value); }
    void setRemotePrintingPrinterIconPath(std::string value) {
        m_remotePrintingPrinterIconPath = std::move(value);
    }
    void setRemotePrintingDatabasePath(std::string value) { m_remotePrintingDatabasePath = std::move(value); }
    void setScriptExecutionHelperRunScriptAsAdminRightName(std::string value) {
        m_scriptExecutionHelperRunScriptAsAdminRightName = std::move(value);
    }

    // The archive key of each property and where it is held, in the order of the getters above.
    using Member = std::string HelperStringArguments::*;
    struct Property {
        const char* key;
        Member member;
    };
    static const std::array<Property, kPropertyCount>& Properties();

private:
    struct EmptyTag {};
    explicit HelperStringArguments(EmptyTag);

    std::string m_appFullPath;
    std::string m_hostAppFullPath;
    std::string m_applicationSupportPath;
    std::string m_settingsPath;
    std::string m_installerIdentifier;
    std::string m_installerHostIdentifier;
    std::string m_settingsPListName;
    std::string m_settingsPListFileName;
    std::string m_settingsPListMachineName;
    std::string m_settingsPListMachineFileName;
    std::string m_settingsPListFileDefaultName;
    std::string m_settingsPListFileDefaultHostName;
    std::string m_legacySettingsFL9PListFileName;
    std::string m_legacySettingsFL9PListMachineFileName;
    std::string m_legacySettingsFL10PListFileName;
    std::string m_legacySettingsFL10PListMachineFileName;
    std::string m_launchPListLabelGUI;
    std::string m_launchPListLabelDesktop;
    std::string m_launchPListLabelService;
    std::string m_launchPListLabelHelper;
    std::string m_launchPListLabelScriptExecutionHelper;
    std::string m_launchPListPathGUI;
    std::string m_launchPListPathDesktop;
    std::string m_launchPListPathService;
    std::string m_launchPListPathHelper;
    std::string m_launchPListPathScriptExecutionHelper;
    std::string m_executableNameGUI;
    std::string m_executableNameGUIHost;
    std::string m_executableNameService;
    std::string m_executablePathDesktop;
    std::string m_executablePathBlessedHelper;
    std::string m_executablePathScriptExecutionHelper;
    std::string m_remotePrintingInstallPkgName;
    std::string m_remotePrintingPPDPath;
    std::string m_remotePrintingFilterPath;
    std::string m_remotePrintingPrinterIconPath;
    std::string m_remotePrintingDatabasePath;
    std::string m_scriptExecutionHelperRunScriptAsAdminRightName;
};

}  // namespace flhelper
