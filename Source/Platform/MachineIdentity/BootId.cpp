#include "Platform/MachineIdentity/BootId.h"

#include <fstream>
#include <mutex>

namespace flplatform {

namespace {

constexpr char KernelBootIdFile[] = "/proc/sys/kernel/random/boot_id";

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& SourceOverride() {
    static std::string path;
    return path;
}

std::string SourceFile() {
    std::lock_guard lock(SourceMutex());
    return SourceOverride().empty() ? std::string(KernelBootIdFile) : SourceOverride();
}

}  // namespace

std::optional<std::string> BootId::Read() {
    std::ifstream in(SourceFile());
    if (!in) return std::nullopt;
    std::string line;
    // The id is one short line; anything longer is not an id.
    constexpr std::size_t MaxLength = 128;
    if (!std::getline(in, line) || line.size() > MaxLength) return std::nullopt;
    const auto first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

void BootId::SetSourceFileForTests(const std::string& path) {
    std::lock_guard lock(SourceMutex());
    SourceOverride() = path;
}

}  // namespace flplatform
