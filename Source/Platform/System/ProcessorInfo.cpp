#include "Platform/System/ProcessorInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace flplatform {
namespace {

constexpr char kDefaultCpuInfoFile[] = "/proc/cpuinfo";
constexpr std::string_view kModelNameKey = "model name";
// The first processor's block comes first; a machine with many processors repeats it, so the name is found
// within the first lines or not at all. The limits keep a strange file from being read without end.
constexpr int kMaxCpuInfoLines = 4096;
constexpr size_t kMaxCpuInfoLineBytes = 4096;
// The whole file is read for the per-processor fields: a block per logical processor of about 30 lines,
// so this covers machines of thousands of processors and still ends a file that never ends.
constexpr int kMaxCpuInfoScanLines = 1 << 20;
constexpr std::string_view kPhysicalIdKey = "physical id";
constexpr std::string_view kCoreIdKey = "core id";
constexpr std::string_view kClockKey = "cpu MHz";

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

std::string CpuInfoPath() {
    std::lock_guard lock(g_overrideMutex);
    return g_cpuInfoFile.empty() ? std::string(kDefaultCpuInfoFile) : g_cpuInfoFile;
}

// Reads the next line into `line` (without its newline); false at the end of the file or when the line is
// longer than the limit.
bool ReadBoundedLine(std::ifstream& file, std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (file.get(c)) {
        any = true;
        if (c == '\n') return true;
        if (line.size() >= kMaxCpuInfoLineBytes) return false;
        line.push_back(c);
    }
    return any;
}

// Splits "key\t: value" into its trimmed key and value; false for a line without a colon.
bool SplitField(std::string_view line, std::string_view& key, std::string_view& value) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    key = Trim(line.substr(0, colon));
    value = Trim(line.substr(colon + 1));
    return true;
}

// The leading decimal digits of a value ("3400.512" gives 3400); none when it does not start with one or
// does not fit.
std::optional<unsigned> LeadingWholeNumber(std::string_view value) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end == value.data()) return std::nullopt;
    return number;
}

struct ProcessorFacts {
    unsigned physicalCores = 0;
    unsigned maxMegahertz = 0;
};

// Walks every processor block (blocks are separated by empty lines) and gathers the core pairs and clocks.
// A file that has a line above the limit, or more lines than the limit, gives nothing.
ProcessorFacts ReadProcessorFacts() {
    ProcessorFacts facts;
    std::ifstream file(CpuInfoPath());
    if (!file) return facts;
    std::set<std::pair<std::string, std::string>> cores;
    std::optional<std::string> physicalId;
    std::optional<std::string> coreId;
    const auto endBlock = [&] {
        if (physicalId && coreId) cores.emplace(*physicalId, *coreId);
        physicalId.reset();
        coreId.reset();
    };
    std::string line;
    for (int count = 0; count < kMaxCpuInfoScanLines && ReadBoundedLine(file, line); ++count) {
        std::string_view key;
        std::string_view value;
        if (Trim(line).empty()) {
            endBlock();
        } else if (SplitField(line, key, value)) {
            if (key == kPhysicalIdKey) {
                physicalId = std::string(value);
            } else if (key == kCoreIdKey) {
                coreId = std::string(value);
            } else if (key == kClockKey) {
                if (const auto megahertz = LeadingWholeNumber(value)) {
                    facts.maxMegahertz = std::max(facts.maxMegahertz, *megahertz);
                }
            }
        }
    }
    // An over-long line or an endless file is no processor information: nothing of it counts.
    if (!file.eof()) return ProcessorFacts{};
    endBlock();
    facts.physicalCores = static_cast<unsigned>(cores.size());
    return facts;
}

std::optional<std::string> ModelNameFromCpuInfo() {
    std::ifstream file(CpuInfoPath());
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

unsigned getNumberOfPhysicalProcessors() { return ReadProcessorFacts().physicalCores; }

unsigned getMaximumFrequencyOfProcessors() { return ReadProcessorFacts().maxMegahertz; }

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
