#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"

namespace flconfiguration {

class IConfigurationHub;

// One feature's view of the configuration hub. A derived class declares the items it uses and their kinds;
// the adapter keeps only declared items that arrive with their declared kind and a sound size, and runs the
// configuration callback after each accepted delivery. Make adapters in a shared pointer: the hub holds
// them weakly.
class ConfigurationAdapter : public std::enable_shared_from_this<ConfigurationAdapter> {
public:
    static constexpr uint8_t KindByteArray = 1;
    static constexpr uint8_t KindBool = 2;
    static constexpr uint8_t KindUInt32 = 3;
    static constexpr uint8_t KindString = 4;

    // The largest item value kept; larger ones are logged and dropped.
    static constexpr size_t MaxItemSize = 64 * 1024;

    // One stored item: its kind and its bytes (bool one byte, u32 four bytes little-endian, string UTF-8).
    struct Item {
        uint8_t kind = 0;
        std::vector<uint8_t> bytes;
        friend bool operator==(const Item&, const Item&) = default;
    };
    using DecisionData = std::map<uint32_t, Item>;
    using ConfigurationCallback = std::function<void()>;

    // Without an I/O service the callback runs on the delivering thread.
    ConfigurationAdapter(uint32_t featureId, std::shared_ptr<IConfigurationHub> hub,
                         std::shared_ptr<flasyncwrapper::IIOService> ioService);
    virtual ~ConfigurationAdapter();

    ConfigurationAdapter(const ConfigurationAdapter&) = delete;
    ConfigurationAdapter& operator=(const ConfigurationAdapter&) = delete;

    // The items the feature uses: item id -> kind (KindByteArray ... KindString).
    virtual std::map<uint32_t, uint8_t> GetItemTypes() const = 0;

    uint32_t GetFeatureId() const { return m_featureId; }

    // Registers the feature with the hub. False without a hub or when the adapter is not held by a shared
    // pointer.
    bool RegisterForFeature();
    // Runs after each accepted delivery (posted to the I/O service when there is one).
    void SetConfigurationCallback(ConfigurationCallback callback);

    // Typed reads of the current configuration: a value only when the item is present with that kind.
    std::optional<std::vector<uint8_t>> GetByteArray(uint32_t itemId) const;
    bool GetBool(uint32_t itemId, bool& value) const;
    bool GetUInt32(uint32_t itemId, uint32_t& value) const;
    bool GetString(uint32_t itemId, std::string& value) const;

    // A copy of the feature's current configuration.
    DecisionData GetDecisionData() const;

    // The hub hands over one delivered item. `sentKind` is the kind the sender stated, when it stated one.
    // Returns true when the item was stored.
    bool ApplyConfigurationItem(uint32_t itemId, const std::vector<uint8_t>& value,
                                std::optional<uint8_t> sentKind);

private:
    void RunCallback();

    const uint32_t m_featureId;
    const std::shared_ptr<IConfigurationHub> m_hub;
    const std::shared_ptr<flasyncwrapper::IIOService> m_ioService;

    mutable std::mutex m_mutex;
    DecisionData m_decisionData;
    ConfigurationCallback m_callback;
    bool m_registered = false;
};

}  // namespace flconfiguration
