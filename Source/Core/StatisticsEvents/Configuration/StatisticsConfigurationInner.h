#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"

namespace flconfiguration {
class IConfigurationHub;
}

namespace flclientstatistics {

// The configuration adapter of the statistics feature: it takes the byte array of switched-off events and
// remembers the last one received, so that the same list delivered again is not handled twice.
class StatisticsConfiguration::Inner : public flconfiguration::ConfigurationAdapter {
public:
    Inner(std::shared_ptr<flconfiguration::IConfigurationHub> hub,
          std::shared_ptr<flasyncwrapper::IIOService> ioService);
    ~Inner() override;

    // The switched-off list as a byte array.
    std::map<uint32_t, uint8_t> GetItemTypes() const override;

    // The delivered list when there is one and it differs from the last one received; it then becomes the
    // last one received (also when it later turns out to be malformed).
    std::optional<std::vector<uint8_t>> TakeNewDisabledList();

private:
    std::mutex m_lastMutex;
    std::optional<std::vector<uint8_t>> m_lastReceived;
};

}  // namespace flclientstatistics
