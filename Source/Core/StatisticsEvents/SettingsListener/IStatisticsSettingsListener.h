#pragma once

namespace flclientstatistics {

// The settings statistics listener as its owner keeps it: only its lifetime matters to the owner.
class IStatisticsSettingsListener {
public:
    IStatisticsSettingsListener() = default;
    virtual ~IStatisticsSettingsListener() = default;

    IStatisticsSettingsListener(const IStatisticsSettingsListener&) = delete;
    IStatisticsSettingsListener& operator=(const IStatisticsSettingsListener&) = delete;
};

}  // namespace flclientstatistics
