#include "Platform/System/ProcessorInfo.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>

namespace flplatform {
namespace {

constexpr char kDefaultCpuInfoFile[] = "/proc/cpuinfo";
constexpr std::string_view kModelNameKey = "model name";
// The first processor's block comes first; a machine with many processors repeats it, so the name is found
// within the first lines or not at all. The limits keep a strange file from being read without end.
constexpr int kMaxCpuInfoLines = 4096;
constexpr size_t kMaxCpuInfoLineBytes = 4096;

// Machine names of 64-bit processors as the kernel reports them.
constexpr std::array<std::string_view, 12> k64BitMachines = {"x86_64", "amd64",   "aarch64",     "arm64",
                                                             "ppc64",  "ppc64le", "s390x",       "ia64",
                                                             "alpha",  "riscv64", "loongarch64", "sparc64"};

std::mutex g_overrideMutex;
std::string g_cpuInfoFile;
std::optional<std::string> g_machine;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string> MachineName() {
    {
        std::lock_guard lock(g_overrideMutex);
        if (g_machine) return g_machine;
    }
    utsname names{};
    if (uname(&names) != 0) return std::nullopt;
    return std::string(names.machine);
}

std::optional<std::string> ModelNameFromCpuInfo() {
    std::string path;
    {
        std::lock_guard lock(g_overrideMutex);
        path = g_cpuInfoFile.empty() ? std::string(kDefaultCpuInfoFile) : g_cpuInfoFile;
    }
    std::ifstream file(path);
    if (!file) return std::nullopt;
    std::string line;
    for (int count = 0; count < kMaxCpuInfoLines; ++count) {
        line.clear();
        char c = 0;
        while (file.get(c) && c != '\n') {
            if (line.size() >= kMaxCpuInfoLineBytes) return std::nullopt;
            line.push_back(c);
        }
        // "model name\t: Intel(R) Xeon(R) CPU ..."
        const std::string_view view(line);
        const size_t colon = view.find(':');
        if (colon != std::string_view::npos && Trim(view.substr(0, colon)) == kModelNameKey) {
            const std::string_view value = Trim(view.substr(colon + 1));
            if (value.empty()) return std::nullopt;
            return std::string(value);
        }
        if (!file) break;
    }
    return std::nullopt;
}

}  // namespace

bool isProcessor64bit() {
    const auto machine = MachineName();
    if (!machine) return sizeof(void*) == 8;
    for (const std::string_view name : k64BitMachines) {
        if (*machine == name) return true;
    }
    return false;
}

char* getProcessorTypeName() {
    const auto name = ModelNameFromCpuInfo();
    if (!name) return nullptr;
    char* copy = static_cast<char*>(std::malloc(name->size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, name->c_str(), name->size() + 1);
    return copy;
}

void SetCpuInfoFileForTests(const std::string& path) {
    std::lock_guard lock(g_overrideMutex);
    g_cpuInfoFile = path;
}

void SetMachineNameForTests(std::optional<std::string> machine) {
    std::lock_guard lock(g_overrideMutex);
    g_machine = std::move(machine);
}

}  // namespace flplatform
