#include "Core/Settings/Configuration/DecisionDataTypeToString.h"

#include <array>

namespace flconfiguration {
namespace {

// Indexed by type; null where a type has no name.
constexpr std::array<const wchar_t*, 34> kDecisionDataTypeNames = {
    L"Invalid",                            // 0
    L"CorvaneID",                          // 1
    L"FLEdition",                          // 2
    L"VersionMajor",                       // 3
    L"VersionMinor",                       // 4
    L"VersionBuildnumber",                 // 5
    L"VersionExtra",                       // 6
    L"Country",                            // 7
    L"ClientLanguage",                     // 8
    nullptr,                               // 9
    L"SupportedFeatures1",                 // 10
    L"SupportedFeatures2",                 // 11
    L"OperatingSystem",                    // 12
    L"Platform",                           // 13
    L"BrowserMajorVersion",                // 14
    L"SessionCorvaneID",                   // 15
    L"AccountID",                          // 16
    L"CompanyID",                          // 17
    nullptr,                               // 18
    L"UserLanguage",                       // 19
    nullptr,                               // 20
    nullptr,                               // 21
    nullptr,                               // 22
    nullptr,                               // 23
    L"KovaltWizardFeatures",               // 24
    L"KovaltWizardCommandHandlers",        // 25
    L"Environment",                        // 26
    L"ClientIP",                           // 27
    L"OEMID",                              // 28
    L"NumberOfMonitoringInstallations",    // 29
    L"NumberOfMonitoringV1Installations",  // 30
    L"NumberOfBackupV1Installations",      // 31
    nullptr,                               // 32
    L"TotalBackupStorageInGb",             // 33
};

}  // namespace

std::wstring DecisionDataTypeToString(uint32_t type) {
    if (type >= kDecisionDataTypeNames.size()) return L"Invalid";
    const wchar_t* name = kDecisionDataTypeNames[type];
    return name != nullptr ? std::wstring(name) : std::to_wstring(type);
}

}  // namespace flconfiguration
