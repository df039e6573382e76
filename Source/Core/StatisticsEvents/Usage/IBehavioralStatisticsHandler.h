#pragma once

#include <cstdint>
#include <string>

#include "Core/StatisticsEvents/Usage/EventData.h"

namespace flguibackend {

// Takes the usage events of the user interface. Any thread may call.
class IBehavioralStatisticsHandler {
public:
    IBehavioralStatisticsHandler() = default;
    IBehavioralStatisticsHandler(const IBehavioralStatisticsHandler&) = delete;
    IBehavioralStatisticsHandler& operator=(const IBehavioralStatisticsHandler&) = delete;
    virtual ~IBehavioralStatisticsHandler() = default;

    // An event without experiment.
    virtual void SendEventValues(int32_t type, bool interaction, const std::string& category,
                                 const std::string& action, const std::string& value, uint32_t duration) = 0;
    // An event of an experiment's variant.
    virtual void SendExperimentEvent(int32_t type, bool interaction, const std::string& category,
                                     const std::string& action, const std::string& value, uint32_t duration,
                                     const std::string& experimentId, uint32_t experimentVariant) = 0;
    virtual void SendEvent(const BehavioralStatistics::EventData& event) = 0;
};

}  // namespace flguibackend
