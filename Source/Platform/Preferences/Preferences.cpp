#include "Platform/Preferences/Preferences.h"

#include <boost/format.hpp>
#include <map>
#include <mutex>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/Paths.h"

namespace flplatform {
namespace {

std::mutex g_mutex;
std::string g_machineDirectory;   // empty: the default
uid_t g_machineTrustedOwner = 0;  // root; tests name their own user
// Keyed by file path. Domains stay for the life of the process, as their cached changes must.
std::map<std::string, std::shared_ptr<PreferencesDomain>> g_domains;

std::shared_ptr<PreferencesDomain> FindDomainOrLog(const std::string& applicationId, PreferencesUser user,
                                                   PreferencesHost host) {
    try {
        return Preferences::GetDomain(applicationId, user, host);
    } catch (const flstd::CException& exception) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"Preferences: no domain: %1%") % flstd::Utf8ToWide(exception.what()));
        return nullptr;
    }
}

}  // namespace

std::string Preferences::GetDomainDirectory(PreferencesUser user, PreferencesHost host) {
    if (host == PreferencesHost::None) return {};
    switch (user) {
        case PreferencesUser::CurrentUser: {
            const std::string folder = Paths::PreferencesDirectory();
            if (folder.empty()) return {};
            return host == PreferencesHost::CurrentHost ? folder + "/ByHost" : folder;
        }
        case PreferencesUser::AnyUser:
            return GetMachineDirectory();
        case PreferencesUser::None:
        default:
            return {};
    }
}

std::shared_ptr<PreferencesDomain> Preferences::GetDomain(const std::string& applicationId,
                                                          PreferencesUser user, PreferencesHost host) {
    if (!PreferencesDomain::IsValidApplicationId(applicationId)) {
        throw flstd::CException("Preferences: invalid application id '" + applicationId + "'");
    }
    const std::string directory = GetDomainDirectory(user, host);
    if (directory.empty()) throw flstd::CException("Preferences: the scope has no preferences folder");
    std::optional<uid_t> trustedOwner;
    if (user == PreferencesUser::AnyUser) trustedOwner = GetMachineTrustedOwner();
    auto domain = std::make_shared<PreferencesDomain>(directory, applicationId, trustedOwner);
    std::lock_guard lock(g_mutex);
    auto [it, inserted] = g_domains.try_emplace(domain->GetFilePath(), domain);
    return it->second;
}

std::optional<Json::Value> Preferences::CopyValue(const std::string& key, const std::string& applicationId,
                                                  PreferencesUser user, PreferencesHost host) {
    const auto domain = FindDomainOrLog(applicationId, user, host);
    return domain ? domain->CopyValue(key) : std::nullopt;
}

bool Preferences::SetValue(const std::string& key, const std::optional<Json::Value>& value,
                           const std::string& applicationId, PreferencesUser user, PreferencesHost host) {
    const auto domain = FindDomainOrLog(applicationId, user, host);
    return domain && domain->SetValue(key, value);
}

std::vector<std::string> Preferences::CopyKeyList(const std::string& applicationId, PreferencesUser user,
                                                  PreferencesHost host) {
    const auto domain = FindDomainOrLog(applicationId, user, host);
    return domain ? domain->CopyKeyList() : std::vector<std::string>{};
}

bool Preferences::Synchronize(const std::string& applicationId, PreferencesUser user, PreferencesHost host) {
    const auto domain = FindDomainOrLog(applicationId, user, host);
    return domain && domain->Synchronize();
}

std::string Preferences::GetMachineDirectory() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_machineDirectory.empty()) return g_machineDirectory;
    }
    return Paths::MachineConfigurationDirectory() + "/Preferences";
}

void Preferences::SetMachineDirectory(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_machineDirectory = path;
}

uid_t Preferences::GetMachineTrustedOwner() {
    std::lock_guard lock(g_mutex);
    return g_machineTrustedOwner;
}

void Preferences::SetMachineTrustedOwnerForTests(uid_t owner) {
    std::lock_guard lock(g_mutex);
    g_machineTrustedOwner = owner;
}

void Preferences::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_machineDirectory.clear();
    g_machineTrustedOwner = 0;
    g_domains.clear();
}

}  // namespace flplatform
