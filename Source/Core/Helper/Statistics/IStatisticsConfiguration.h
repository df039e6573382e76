#pragma once

#include "Core/Helper/Statistics/StatisticsEvent.h"

namespace flhelper {

// Decides which statistics events are sent.
class IStatisticsConfiguration {
public:
    IStatisticsConfiguration() = default;
    virtual ~IStatisticsConfiguration() = default;

    IStatisticsConfiguration(const IStatisticsConfiguration&) = delete;
    IStatisticsConfiguration& operator=(const IStatisticsConfiguration&) = delete;

    // Whether events of this kind are to be sent; called from every thread that sends an event.
    virtual bool IsEventEnabled(const StatisticsEvent& event) = 0;
};

}  // namespace flhelper
