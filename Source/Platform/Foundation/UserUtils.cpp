#include "Platform/Foundation/UserUtils.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <mutex>
#include <string_view>

namespace flplatform {
namespace {

// Where logind keeps the state of the first seat; its line "ACTIVE_UID=<n>" names the user of the
// session in the foreground.
constexpr char kDefaultSeatFile[] = "/run/systemd/seats/seat0";
constexpr char kActiveUidKey[] = "ACTIVE_UID=";
// The seat file is a handful of short lines; anything longer is not a seat file.
constexpr std::streamsize kMaxSeatFileLine = 4096;
constexpr int kMaxSeatFileLines = 256;

std::mutex g_seatFileMutex;
std::string g_seatFileOverride;

std::string SeatFile() {
    std::lock_guard lock(g_seatFileMutex);
    return g_seatFileOverride.empty() ? std::string(kDefaultSeatFile) : g_seatFileOverride;
}

// A uid written in decimal digits only, that fits uid_t and is not the "unknown" value.
uid_t ParseUid(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 10) return FLUserUtils_UnknownUID;
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return FLUserUtils_UnknownUID;
    if (value >= static_cast<unsigned long long>(FLUserUtils_UnknownUID)) return FLUserUtils_UnknownUID;
    return static_cast<uid_t>(value);
}

}  // namespace

uid_t getProcessOwnerUID() { return getuid(); }

uid_t getConsoleUID() {
    std::ifstream file(SeatFile());
    if (!file) return FLUserUtils_UnknownUID;
    std::string line;
    for (int count = 0; count < kMaxSeatFileLines; ++count) {
        line.clear();
        char c = 0;
        while (file.get(c) && c != '\n') {
            if (static_cast<std::streamsize>(line.size()) >= kMaxSeatFileLine) return FLUserUtils_UnknownUID;
            line.push_back(c);
        }
        const std::string_view view(line);
        if (view.substr(0, sizeof(kActiveUidKey) - 1) == kActiveUidKey) {
            return ParseUid(view.substr(sizeof(kActiveUidKey) - 1));
        }
        if (!file) break;
    }
    return FLUserUtils_UnknownUID;
}

bool isProcessOwnerRootUser() { return getProcessOwnerUID() == 0; }

bool isProcessOwnerConsoleUser() {
    const uid_t console = getConsoleUID();
    return console != FLUserUtils_UnknownUID && console == getProcessOwnerUID();
}

void SetConsoleSeatFileForTests(const std::string& path) {
    std::lock_guard lock(g_seatFileMutex);
    g_seatFileOverride = path;
}

}  // namespace flplatform
