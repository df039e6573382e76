#include "Platform/System/WakeOnLanState.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

namespace flplatform {
namespace {

std::mutex g_rootMutex;
std::string g_root;

std::string SysfsRoot() {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_root.empty() ? std::string("/sys") : g_root;
}

// The first word of the file: "enabled" or "disabled"; nothing when it cannot be read.
std::optional<std::string> ReadWord(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string word;
    in.width(32);
    in >> word;
    return word;
}

}  // namespace

std::optional<std::string> WakeOnLanState::PowerSettingText() {
    std::error_code error;
    std::filesystem::directory_iterator interfaces(std::filesystem::path(SysfsRoot()) / "class" / "net",
                                                   error);
    if (error) return std::nullopt;
    bool anyFile = false;
    bool enabled = false;
    for (const std::filesystem::directory_entry& entry : interfaces) {
        if (entry.path().filename() == "lo") continue;
        const std::optional<std::string> word = ReadWord(entry.path() / "device" / "power" / "wakeup");
        if (!word) continue;
        anyFile = true;
        if (*word == "enabled") enabled = true;
    }
    if (!anyFile) return std::nullopt;
    return enabled ? "womp 1" : "womp 0";
}

void WakeOnLanState::SetSysfsRootForTests(const std::string& root) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_root = root;
}

}  // namespace flplatform
