#include "Platform/MachineIdentity/HardwareAddressSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace flplatform {

namespace {

constexpr char KernelInterfaceFolder[] = "/sys/class/net";
// The kernel's device type of the loopback.
constexpr char LoopbackType[] = "772";

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& FolderOverride() {
    static std::string path;
    return path;
}

std::string InterfaceFolder() {
    std::lock_guard lock(FolderMutex());
    return FolderOverride().empty() ? std::string(KernelInterfaceFolder) : FolderOverride();
}

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "aa:bb:cc:dd:ee:ff" as the kernel writes it; none for any other form.
std::optional<HardwareAddressSource::Address> ParseKernelAddress(const std::string& text) {
    if (text.size() != 17) return std::nullopt;
    HardwareAddressSource::Address address{};
    for (std::size_t i = 0; i < address.size(); ++i) {
        const std::size_t at = i * 3;
        const int high = HexValue(text[at]);
        const int low = HexValue(text[at + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        if (i + 1 < address.size() && text[at + 2] != ':') return std::nullopt;
        address[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return address;
}

}  // namespace

std::optional<HardwareAddressSource::Address> HardwareAddressSource::Read() {
    const std::filesystem::path folder = InterfaceFolder();
    std::error_code error;
    std::vector<std::filesystem::path> interfaces;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        interfaces.push_back(it->path());
    }
    if (error) return std::nullopt;
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& entry : interfaces) {
        if (ReadFirstLine(entry / "type") == LoopbackType) continue;
        std::error_code deviceError;
        if (!std::filesystem::exists(entry / "device", deviceError)) continue;
        const auto address = ParseKernelAddress(ReadFirstLine(entry / "address"));
        if (!address) continue;
        if (std::all_of(address->begin(), address->end(), [](uint8_t b) { return b == 0; })) continue;
        return address;
    }
    return std::nullopt;
}

void HardwareAddressSource::SetInterfaceFolderForTests(const std::string& path) {
    std::lock_guard lock(FolderMutex());
    FolderOverride() = path;
}

}  // namespace flplatform
