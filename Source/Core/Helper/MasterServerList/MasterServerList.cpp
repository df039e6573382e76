#include "Core/Helper/MasterServerList/MasterServerList.h"

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/NetworkAddress/HostName.h"
#include "Core/Helper/Random/RandomNumbers.h"

namespace flhelper {

namespace {

std::array<MasterServerList::Entry, MasterServerList::EntryCount> g_entries;

// Written with release ordering, so a reader that sees an index also sees the built names.
std::atomic<int32_t> g_currentIndex{MasterServerList::NoIndex};

// The base host name and whether the list was made from it; a base set after the build would never be used.
std::mutex g_baseMutex;
std::wstring g_baseHostName = MasterServerList::DefaultBaseHostName;
bool g_built = false;

// An optional only so that the test reset can make a fresh flag.
std::optional<std::once_flag> g_buildOnce{std::in_place};

std::vector<std::wstring> SplitLabels(const std::wstring& name) {
    std::vector<std::wstring> labels;
    std::wstring::size_type start = 0;
    while (true) {
        const auto dot = name.find(L'.', start);
        labels.push_back(name.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start));
        if (dot == std::wstring::npos) break;
        start = dot + 1;
    }
    return labels;
}

bool IsUsableBase(const std::wstring& name) {
    const auto labels = SplitLabels(name);
    if (labels.size() < 3) return false;
    for (const auto& label : labels) {
        if (label.empty()) return false;
    }
    return true;
}

void BuildEntries() {
    std::wstring base;
    {
        std::lock_guard lock(g_baseMutex);
        base = g_baseHostName;
        g_built = true;
    }
    // The number goes behind the first label; the rest of the name stays as it is.
    const auto dot = base.find(L'.');
    const std::wstring first = base.substr(0, dot);
    const std::wstring rest = base.substr(dot);
    for (int32_t n = 0; n < MasterServerList::EntryCount; ++n) {
        auto& entry = g_entries[static_cast<size_t>(n)];
        std::unique_lock lock(entry.lock);
        entry.name = first + std::to_wstring(n + 1) + rest;
        entry.address.clear();
        entry.failed = false;
    }
}

MasterServerList::Entry& EntryAt(int32_t index) { return g_entries[static_cast<size_t>(index)]; }

std::wstring NameOf(int32_t index) {
    const auto& entry = EntryAt(index);
    std::shared_lock lock(entry.lock);
    return entry.name;
}

}  // namespace

void MasterServerList::Build() { std::call_once(*g_buildOnce, BuildEntries); }

std::wstring MasterServerList::GetServerName(uint32_t hint, const std::wstring& explicitName,
                                             bool forceList) {
    Build();
    if (!forceList && !explicitName.empty()) return explicitName;

    int32_t index = g_currentIndex.load(std::memory_order_acquire);
    if (index == NoIndex) {
        const int32_t chosen =
            hint != 0 ? static_cast<int32_t>(hint & 0xF) : static_cast<int32_t>(GetRandomNumber(0, 15));
        // Concurrent first callers agree on one entry: the first to store wins, the others take its choice.
        if (g_currentIndex.compare_exchange_strong(index, chosen, std::memory_order_acq_rel,
                                                   std::memory_order_acquire)) {
            index = chosen;
        }
    }
    return NameOf(index);
}

void MasterServerList::ReportConnectFailed() {
    Build();
    const int32_t current = g_currentIndex.load(std::memory_order_acquire);
    if (current != NoIndex) {
        // Names are resolved with no entry lock held: the resolver may block for long, and whoever asks for
        // the server name meanwhile must not wait for it.
        auto& failedEntry = EntryAt(current);
        const std::wstring name = NameOf(current);
        const std::wstring resolved = LookUpDNS(name);
        std::wstring failingAddress;
        {
            std::unique_lock lock(failedEntry.lock);
            if (!resolved.empty() && resolved != failedEntry.address) failedEntry.address = resolved;
            failingAddress = failedEntry.address;
        }
        FL_LOG(LogLevelCritical, L"Connect to Master " + name + L" / " + failingAddress + L" failed!");

        if (!failingAddress.empty()) {
            // Every name that leads to the same server is avoided.
            for (int32_t i = 0; i < EntryCount; ++i) {
                auto& entry = EntryAt(i);
                std::wstring entryName;
                bool known = false;
                {
                    std::shared_lock lock(entry.lock);
                    entryName = entry.name;
                    known = !entry.address.empty();
                }
                const std::wstring entryAddress = known ? std::wstring() : LookUpDNS(entryName);
                std::unique_lock lock(entry.lock);
                if (entry.address.empty()) entry.address = entryAddress;
                if (entry.address == failingAddress) entry.failed = true;
            }
        } else {
            std::unique_lock lock(failedEntry.lock);
            failedEntry.failed = true;
        }
    }

    // Every entry is examined, starting at a random one; the entry before the start comes last.
    const auto start = static_cast<int32_t>(GetRandomNumber(0, 15));
    for (int32_t step = 0; step < EntryCount; ++step) {
        const int32_t index = (start + step) % EntryCount;
        const auto& entry = EntryAt(index);
        std::shared_lock lock(entry.lock);
        if (!entry.failed) {
            g_currentIndex.store(index, std::memory_order_release);
            return;
        }
    }

    // Every server failed: start afresh, so the next GetServerName chooses again.
    for (auto& entry : g_entries) {
        std::unique_lock lock(entry.lock);
        entry.failed = false;
        entry.address.clear();
    }
    g_currentIndex.store(NoIndex, std::memory_order_release);
}

int32_t MasterServerList::GetCurrentIndex() { return g_currentIndex.load(std::memory_order_acquire); }

MasterServerList::EntryState MasterServerList::GetEntry(int32_t index) {
    if (index < 0 || index >= EntryCount) {
        throw std::out_of_range("MasterServerList::GetEntry: index out of range");
    }
    const auto& entry = EntryAt(index);
    std::shared_lock lock(entry.lock);
    return EntryState{entry.name, entry.address, entry.failed};
}

bool MasterServerList::SetBaseHostName(const std::wstring& baseHostName) {
    std::lock_guard lock(g_baseMutex);
    if (g_built) {
        FL_LOG(LogLevelError, L"MasterServerList::SetBaseHostName: the list is already built from " +
                                  g_baseHostName + L", " + baseHostName + L" is not used");
        return false;
    }
    if (!IsUsableBase(baseHostName)) {
        FL_LOG(LogLevelError, L"MasterServerList::SetBaseHostName: " + baseHostName +
                                  L" is no DNS name of at least three labels, keeping " + g_baseHostName);
        return false;
    }
    g_baseHostName = baseHostName;
    return true;
}

std::wstring MasterServerList::GetBaseHostName() {
    std::lock_guard lock(g_baseMutex);
    return g_baseHostName;
}

void MasterServerList::ResetForTests() {
    {
        std::lock_guard lock(g_baseMutex);
        g_baseHostName = DefaultBaseHostName;
        g_built = false;
    }
    g_buildOnce.emplace();
    for (auto& entry : g_entries) {
        std::unique_lock lock(entry.lock);
        entry.name.clear();
        entry.address.clear();
        entry.failed = false;
    }
    g_currentIndex.store(NoIndex, std::memory_order_release);
}

}  // namespace flhelper
