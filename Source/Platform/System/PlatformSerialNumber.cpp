#include "Platform/System/PlatformSerialNumber.h"

#include <fstream>
#include <mutex>

namespace flplatform {
namespace {

constexpr char kFirmwareSerialFile[] = "/sys/class/dmi/id/product_serial";
// Firmware serial numbers are short; a longer file is not one.
constexpr std::streamsize kMaxSerialBytes = 256;

std::mutex g_sourceMutex;
std::string g_sourceOverride;

std::string SourceFile() {
    std::lock_guard lock(g_sourceMutex);
    return g_sourceOverride.empty() ? std::string(kFirmwareSerialFile) : g_sourceOverride;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

}  // namespace

std::optional<std::string> PlatformSerialNumber::Read() {
    std::ifstream file(SourceFile(), std::ios::binary);
    if (!file) return std::nullopt;
    std::string text(static_cast<size_t>(kMaxSerialBytes) + 1, '\0');
    file.read(text.data(), kMaxSerialBytes + 1);
    if (file.bad()) return std::nullopt;
    const std::streamsize got = file.gcount();
    if (got > kMaxSerialBytes) return std::nullopt;
    text.resize(static_cast<size_t>(got));

    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

void PlatformSerialNumber::SetSourceFileForTests(const std::string& path) {
    std::lock_guard lock(g_sourceMutex);
    g_sourceOverride = path;
}

}  // namespace flplatform
