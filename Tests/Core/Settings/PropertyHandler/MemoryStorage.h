#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Std/CException.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/Storage/IStorage.h"

namespace fltest {

// A storage that keeps its values in memory and counts what is done to it; it can be told to fail.
class MemoryStorage : public flsettings::IStorage {
public:
    void Open(bool /*forWriting*/) override {
        std::lock_guard lock(mutex);
        if (failReads) throw flstd::CException("storage unreadable");
    }
    void Close() override {}
    void Synchronize() override {
        std::lock_guard lock(mutex);
        ++synchronizations;
        if (failSynchronize) throw flstd::CException("synchronise failed");
    }
    int32_t GetKind() const override { return kind; }

    std::optional<flsettings::SettingValue> ReadValue(const std::wstring& name,
                                                      flsettings::PropertyFlags flags) override {
        std::lock_guard lock(mutex);
        if (failReads) throw flstd::CException("storage unreadable");
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        if (flsettings::KindBitsOf(flags) != 0 && !flsettings::KindMatches(flags, it->second))
            return std::nullopt;
        return it->second;
    }
    bool WriteValue(const std::wstring& name, const flsettings::SettingValue& value,
                    flsettings::PropertyFlags flags) override {
        std::lock_guard lock(mutex);
        ++writes;
        lastWriteFlags = flags;
        if (failWrites) return false;
        values[name] = value;
        return true;
    }
    bool RemoveValue(const std::wstring& name) override {
        std::lock_guard lock(mutex);
        ++writes;
        values.erase(name);
        return true;
    }
    std::vector<std::wstring> ListKeys() override {
        std::lock_guard lock(mutex);
        if (failReads) throw flstd::CException("storage unreadable");
        std::vector<std::wstring> keys;
        for (const auto& entry : values) keys.push_back(entry.first);
        return keys;
    }

    std::optional<flsettings::SettingValue> Stored(const std::wstring& name) {
        std::lock_guard lock(mutex);
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void Put(const std::wstring& name, const flsettings::SettingValue& value) {
        std::lock_guard lock(mutex);
        values[name] = value;
    }

    std::mutex mutex;
    std::map<std::wstring, flsettings::SettingValue> values;
    int32_t kind = 2;
    int writes = 0;
    int synchronizations = 0;
    flsettings::PropertyFlags lastWriteFlags = 0;
    bool failReads = false;
    bool failWrites = false;
    bool failSynchronize = false;
};

}  // namespace fltest
