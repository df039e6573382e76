#include "Core/StatisticsEvents/Configuration/StatisticsConfigurationInner.h"

#include <utility>

namespace flclientstatistics {

StatisticsConfiguration::Inner::Inner(std::shared_ptr<flconfiguration::IConfigurationHub> hub,
                                      std::shared_ptr<flasyncwrapper::IIOService> ioService)
    : ConfigurationAdapter(StatisticsConfiguration::FeatureId, std::move(hub), std::move(ioService)) {}

StatisticsConfiguration::Inner::~Inner() = default;

std::map<uint32_t, uint8_t> StatisticsConfiguration::Inner::GetItemTypes() const {
    return {{StatisticsConfiguration::DisabledEventsItem, KindByteArray}};
}

std::optional<std::vector<uint8_t>> StatisticsConfiguration::Inner::TakeNewDisabledList() {
    // A value of another kind reads as absent.
    auto bytes = GetByteArray(StatisticsConfiguration::DisabledEventsItem);
    if (!bytes) return std::nullopt;
    std::lock_guard lock(m_lastMutex);
    if (m_lastReceived == bytes) return std::nullopt;
    m_lastReceived = bytes;
    return bytes;
}

}  // namespace flclientstatistics
