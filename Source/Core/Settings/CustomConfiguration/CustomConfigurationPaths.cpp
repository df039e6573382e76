#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"

#include <fstream>
#include <system_error>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/System/Paths.h"

namespace flcustomizable {
namespace {

constexpr size_t kMaxIdLength = 32;
// The ID file holds one short line; anything much longer is not an ID file.
constexpr std::streamsize kMaxIdFileLine = 256;

template <typename Char>
bool IsValidId(const std::basic_string<Char>& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (const Char c : id) {
        const bool letterOrDigit = (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z')) ||
                                   (c >= Char('0') && c <= Char('9'));
        if (!letterOrDigit) return false;
    }
    return true;
}

// True when `path` is `root` or lies below it, compared lexically after normalisation.
bool StaysUnder(const std::filesystem::path& root, const std::filesystem::path& path) {
    const std::filesystem::path normalRoot = root.lexically_normal();
    const std::filesystem::path relative = path.lexically_normal().lexically_relative(normalRoot);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

bool IsValidCustomConfigurationId(const std::string& id) { return IsValidId(id); }
bool IsValidCustomConfigurationId(const std::wstring& id) { return IsValidId(id); }

std::wstring CustomConfigurationIdBriskel(const std::filesystem::path& dataFolder) {
    if (dataFolder.empty()) return {};
    std::ifstream in(dataFolder / "CustomConfigurationId", std::ios::binary);
    if (!in) return {};
    std::string line(static_cast<size_t>(kMaxIdFileLine), '\0');
    in.getline(line.data(), kMaxIdFileLine);
    line.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    while (!line.empty() && (line.back() == '\0' || line.back() == '\n' || line.back() == '\r' ||
                             line.back() == ' ' || line.back() == '\t')) {
        line.pop_back();
    }
    const size_t first = line.find_first_not_of(" \t");
    line.erase(0, first == std::string::npos ? line.size() : first);
    if (line.empty()) return {};
    if (!IsValidCustomConfigurationId(line)) {
        FL_LOG(LogLevelWarning,
               L"CustomConfigurationIdBriskel: the stored configuration ID is invalid and is ignored");
        return {};
    }
    return flstd::Utf8ToWide(line);
}

std::filesystem::path CustomConfigurationsFolder() {
    const std::string support = flplatform::Paths::ApplicationSupportDirectory();
    if (support.empty()) return {};
    return (std::filesystem::path(support) / "CustomConfigurations").lexically_normal();
}

std::filesystem::path CustomConfigurationFolderForId(const std::wstring& id) {
    if (!IsValidCustomConfigurationId(id) || id == flstd::Utf8ToWide(CustomConfigurationStateFileName))
        return {};
    const std::filesystem::path root = CustomConfigurationsFolder();
    if (root.empty()) return {};
    std::filesystem::path folder = root / flstd::WideToUtf8(id);
    if (!StaysUnder(root, folder)) return {};
    return folder.lexically_normal();
}

std::vector<std::wstring> CustomConfigurationPathsWithId(const std::wstring& id,
                                                         const std::filesystem::path& dataFolder,
                                                         bool writeSafeFolders) {
    std::vector<std::wstring> paths;
    if (!IsValidCustomConfigurationId(id)) {
        FL_LOG(LogLevelWarning,
               L"CustomConfigurationPathsWithId: invalid configuration ID, no configuration is used");
        return paths;
    }
    if (!writeSafeFolders && !dataFolder.empty()) {
        paths.push_back(flstd::Utf8ToWide(dataFolder.lexically_normal().string()));
    }
    const std::filesystem::path folder = CustomConfigurationFolderForId(id);
    if (!folder.empty()) paths.push_back(flstd::Utf8ToWide(folder.string()));
    return paths;
}

std::wstring DefaultCustomConfigurationId(const std::filesystem::path& /*dataFolder*/) { return {}; }

}  // namespace flcustomizable
