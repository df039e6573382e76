#include "Platform/Foundation/ProcessInfo.h"

#include <grp.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "Platform/Foundation/UserUtils.h"

namespace flplatform {
namespace {

constexpr char kDefaultOSReleaseFile[] = "/etc/os-release";
constexpr std::array<std::string_view, 3> kAdminGroups = {"sudo", "wheel", "admin"};
// Upper bounds that keep a broken database or file from making us allocate without end.
constexpr size_t kMaxDatabaseBuffer = 1u << 20;
constexpr int kMaxGroups = 65536;
constexpr std::streamsize kMaxOSReleaseBytes = 64 * 1024;

std::mutex g_overrideMutex;
ProcessInfo::GroupLookup g_groupLookup;
ProcessInfo::UserLookup g_userLookup;
std::string g_osReleaseFile;

size_t InitialBufferSize(int name) {
    const long size = sysconf(name);
    return size > 0 ? static_cast<size_t>(size) : 16384;
}

struct UserEntry {
    std::string name;
    gid_t primaryGroup;
    std::string gecos;
};

std::optional<UserEntry> LookUpUserInDatabase(uid_t uid) {
    std::vector<char> buffer(InitialBufferSize(_SC_GETPW_R_SIZE_MAX));
    for (;;) {
        passwd entry{};
        passwd* result = nullptr;
        const int rc = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &result);
        if (rc == ERANGE && buffer.size() < kMaxDatabaseBuffer) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || result == nullptr || result->pw_name == nullptr) return std::nullopt;
        return UserEntry{result->pw_name, result->pw_gid, result->pw_gecos ? result->pw_gecos : ""};
    }
}

std::optional<UserEntry> LookUpUser(uid_t uid) {
    ProcessInfo::UserLookup lookup;
    {
        std::lock_guard lock(g_overrideMutex);
        lookup = g_userLookup;
    }
    if (!lookup) return LookUpUserInDatabase(uid);
    const auto entry = lookup(uid);
    if (!entry) return std::nullopt;
    return UserEntry{entry->name, 0, entry->gecos};
}

std::optional<std::string> GroupName(gid_t gid) {
    std::vector<char> buffer(InitialBufferSize(_SC_GETGR_R_SIZE_MAX));
    for (;;) {
        group entry{};
        group* result = nullptr;
        const int rc = getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &result);
        if (rc == ERANGE && buffer.size() < kMaxDatabaseBuffer) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || result == nullptr || result->gr_name == nullptr) return std::nullopt;
        return std::string(result->gr_name);
    }
}

std::vector<gid_t> GroupIdsOfUser(const UserEntry& user) {
    std::vector<gid_t> groups(32);
    for (;;) {
        int count = static_cast<int>(groups.size());
        if (getgrouplist(user.name.c_str(), user.primaryGroup, groups.data(), &count) >= 0) {
            groups.resize(static_cast<size_t>(count));
            return groups;
        }
        // getgrouplist stores the number it needs in count when the array is too small.
        if (count <= static_cast<int>(groups.size()) || count > kMaxGroups) return {user.primaryGroup};
        groups.resize(static_cast<size_t>(count));
    }
}

std::vector<gid_t> GroupIdsOfThisProcess() {
    std::vector<gid_t> groups{getgid()};
    const int count = getgroups(0, nullptr);
    if (count > 0 && count <= kMaxGroups) {
        std::vector<gid_t> supplementary(static_cast<size_t>(count));
        const int got = getgroups(count, supplementary.data());
        if (got > 0) groups.insert(groups.end(), supplementary.begin(), supplementary.begin() + got);
    }
    return groups;
}

// Value of a line "KEY=value" of an os-release file: shell-style quoting with single or double quotes, and
// backslash escapes inside double quotes.
std::string UnquoteOSReleaseValue(std::string_view value) {
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        if (quote == '\'') return std::string(value);
        std::string result;
        result.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            result.push_back(value[i]);
        }
        return result;
    }
    return std::string(value);
}

std::string PrettyNameFromOSRelease(const std::string& path) {
    std::ifstream file(path);
    if (!file) return {};
    std::string content(static_cast<size_t>(kMaxOSReleaseBytes), '\0');
    file.read(content.data(), kMaxOSReleaseBytes);
    content.resize(static_cast<size_t>(file.gcount()));

    constexpr std::string_view kKey = "PRETTY_NAME=";
    std::string prettyName;
    std::string_view rest(content);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A later assignment replaces an earlier one, as when the file is read by a shell.
        if (line.substr(0, kKey.size()) == kKey) prettyName = UnquoteOSReleaseValue(line.substr(kKey.size()));
    }
    return prettyName;
}

std::string KernelNameAndRelease() {
    utsname names{};
    if (uname(&names) != 0) return {};
    std::string text = names.sysname;
    if (names.release[0] != '\0') text += std::string(" ") + names.release;
    return text;
}

}  // namespace

bool ProcessInfo::isProcessOwnerRootUser() { return flplatform::isProcessOwnerRootUser(); }

bool ProcessInfo::isProcessOwnerInAdminGroup() {
    GroupLookup lookup;
    {
        std::lock_guard lock(g_overrideMutex);
        lookup = g_groupLookup;
    }
    const uid_t owner = getProcessOwnerUID();
    const std::vector<std::string> names = lookup ? lookup(owner) : GroupNamesOfUser(owner);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return std::find(kAdminGroups.begin(), kAdminGroups.end(), name) != kAdminGroups.end();
    });
}

std::string ProcessInfo::OSVersionString() {
    std::string path;
    {
        std::lock_guard lock(g_overrideMutex);
        path = g_osReleaseFile.empty() ? std::string(kDefaultOSReleaseFile) : g_osReleaseFile;
    }
    std::string text = PrettyNameFromOSRelease(path);
    return text.empty() ? KernelNameAndRelease() : text;
}

std::optional<std::string> ProcessInfo::UserNameOfUid(uid_t uid) {
    if (const auto user = LookUpUser(uid)) return user->name;
    return std::nullopt;
}

std::optional<std::string> ProcessInfo::FullNameOfUid(uid_t uid) {
    const auto user = LookUpUser(uid);
    if (!user) return std::nullopt;
    std::string fullName = user->gecos.substr(0, user->gecos.find(','));
    if (fullName.empty()) return std::nullopt;
    return fullName;
}

std::vector<std::string> ProcessInfo::GroupNamesOfUser(uid_t uid) {
    std::vector<gid_t> ids;
    if (const auto user = LookUpUserInDatabase(uid)) {
        ids = GroupIdsOfUser(*user);
    } else if (uid == getuid()) {
        ids = GroupIdsOfThisProcess();
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::vector<std::string> names;
    for (const gid_t id : ids) {
        if (auto name = GroupName(id)) names.push_back(std::move(*name));
    }
    return names;
}

void ProcessInfo::SetGroupLookupForTests(GroupLookup lookup) {
    std::lock_guard lock(g_overrideMutex);
    g_groupLookup = std::move(lookup);
}

void ProcessInfo::SetUserLookupForTests(UserLookup lookup) {
    std::lock_guard lock(g_overrideMutex);
    g_userLookup = std::move(lookup);
}

void ProcessInfo::SetOSReleaseFileForTests(const std::string& path) {
    std::lock_guard lock(g_overrideMutex);
    g_osReleaseFile = path;
}

namespace {

std::mutex g_crashReporterMutex;
std::string g_crashReporterInfo;

}  // namespace

void ProcessInfo::setCrashReporterInfoString(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_crashReporterMutex);
    g_crashReporterInfo = text;
}

std::string ProcessInfo::crashReporterInfoString() {
    std::lock_guard<std::mutex> lock(g_crashReporterMutex);
    return g_crashReporterInfo;
}

}  // namespace flplatform
