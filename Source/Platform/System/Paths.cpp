#include "Platform/System/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

namespace flplatform {
namespace {

std::mutex g_lookupMutex;
Paths::HomeLookup g_lookup;
std::string g_machineConfigurationDirectory;  // guarded by g_lookupMutex; empty: the real folder
std::string g_machineLockDirectory;           // guarded by g_lookupMutex; empty: the real folder

std::optional<std::string> LookUpUserDatabase(uid_t uid) {
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (bufferSize <= 0) bufferSize = 16384;
    std::vector<char> buffer(static_cast<size_t>(bufferSize));
    for (;;) {
        passwd entry{};
        passwd* result = nullptr;
        const int rc = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &result);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || result == nullptr || result->pw_dir == nullptr) return std::nullopt;
        return std::string(result->pw_dir);
    }
}

std::string Below(const char* relative) {
    const auto home = Paths::HomeDirectory();
    if (!home || home->empty()) return {};
    std::string path = *home;
    if (path.back() != '/') path += '/';
    return path + relative;
}

}  // namespace

std::optional<std::string> Paths::HomeDirectoryOfUser(uid_t uid) {
    HomeLookup lookup;
    {
        std::lock_guard lock(g_lookupMutex);
        lookup = g_lookup;
    }
    return lookup ? lookup(uid) : LookUpUserDatabase(uid);
}

std::optional<std::string> Paths::HomeDirectory() { return HomeDirectoryOfUser(getuid()); }

std::string Paths::ApplicationSupportDirectory() { return Below("Library/Application Support"); }

std::string Paths::LogsDirectory() { return Below("Library/Logs"); }

std::string Paths::CachesDirectory() { return Below("Library/Caches"); }

std::string Paths::PreferencesDirectory() { return Below("Library/Preferences"); }

bool Paths::CreatePrivateDirectories(const std::string& path) {
    std::error_code ignored;
    return CreatePrivateDirectories(path, ignored);
}

bool Paths::CreatePrivateDirectories(const std::string& path, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    std::string current;
    size_t position = 0;
    while (position <= path.size()) {
        const size_t slash = path.find('/', position);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        current = path.substr(0, end);
        position = end + 1;
        if (current.empty()) continue;  // leading "/"
        if (mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::error_code(errno, std::generic_category());
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

void Paths::SetHomeLookupForTests(HomeLookup lookup) {
    std::lock_guard lock(g_lookupMutex);
    g_lookup = std::move(lookup);
}

std::string Paths::MachineConfigurationDirectory() {
    std::lock_guard lock(g_lookupMutex);
    return g_machineConfigurationDirectory.empty() ? std::string("/etc/ferrolink")
                                                   : g_machineConfigurationDirectory;
}

void Paths::SetMachineConfigurationDirectoryForTests(const std::string& path) {
    std::lock_guard lock(g_lookupMutex);
    g_machineConfigurationDirectory = path;
}

std::string Paths::MachineLockDirectory() {
    std::lock_guard lock(g_lookupMutex);
    return g_machineLockDirectory.empty() ? std::string("/tmp") : g_machineLockDirectory;
}

void Paths::SetMachineLockDirectoryForTests(const std::string& path) {
    std::lock_guard lock(g_lookupMutex);
    g_machineLockDirectory = path;
}

}  // namespace flplatform
