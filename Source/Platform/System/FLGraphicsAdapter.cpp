#include "Platform/System/FLGraphicsAdapter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>

namespace flplatform {
namespace {

// A sysfs attribute of these devices is one short line; reading stops here whatever the file holds.
constexpr std::streamsize kMaxAttributeBytes = 64;
// A display class code: 0x03 followed by the sub-class and the programming interface.
constexpr uint32_t kDisplayClass = 0x03;

std::mutex g_rootMutex;
std::string g_root;

std::filesystem::path DevicesFolder() {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return std::filesystem::path(g_root.empty() ? std::string("/sys") : g_root) / "bus" / "pci" / "devices";
}

// The file's first line read as a hex number with or without "0x"; nothing when it cannot be read or holds
// something else.
std::optional<uint32_t> ReadHex(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char buffer[kMaxAttributeBytes] = {};
    in.read(buffer, kMaxAttributeBytes);
    std::string_view text(buffer, static_cast<size_t>(in.gcount()));
    text = text.substr(0, text.find_first_of("\r\n"));
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<FLGraphicsAdapter> FLGraphicsAdapter::graphicsAdapters() {
    std::vector<std::filesystem::path> devices;
    std::error_code error;
    for (std::filesystem::directory_iterator it(DevicesFolder(), error), end; !error && it != end;
         it.increment(error)) {
        devices.push_back(it->path());
    }
    std::sort(devices.begin(), devices.end());

    std::vector<FLGraphicsAdapter> adapters;
    for (const std::filesystem::path& device : devices) {
        // The class file holds 24 bits: base class, sub-class, programming interface.
        const std::optional<uint32_t> deviceClass = ReadHex(device / "class");
        if (!deviceClass || (*deviceClass >> 16) != kDisplayClass) continue;
        FLGraphicsAdapter adapter;
        adapter.vendorId = ReadHex(device / "vendor").value_or(0);
        adapter.deviceId = ReadHex(device / "device").value_or(0);
        adapter.subsystemId = ReadHex(device / "subsystem_device").value_or(0);
        adapter.revisionId = ReadHex(device / "revision").value_or(0);
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

void FLGraphicsAdapter::SetSysfsRootForTests(const std::string& root) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_root = root;
}

}  // namespace flplatform
