#include "Platform/System/HardwareModel.h"

#include <fstream>
#include <mutex>

namespace flplatform {
namespace {

constexpr const char* kProductNameFile = "/sys/class/dmi/id/product_name";
// Firmware strings are short; a longer file is cut here rather than read whole.
constexpr std::streamsize kMaxModelLength = 256;

std::mutex g_sourceMutex;
std::string g_sourceFile;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::string> HardwareModel::Model() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        path = g_sourceFile.empty() ? kProductNameFile : g_sourceFile;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(kMaxModelLength), '\0');
    in.read(text.data(), kMaxModelLength);
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    return text.substr(begin, end - begin);
}

void HardwareModel::SetSourceFileForTests(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_sourceFile = path;
}

}  // namespace flplatform
