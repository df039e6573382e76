#pragma once

#include <memory>

#include "Core/StatisticsEvents/Monitoring/IJsonValueForExtending.h"

namespace flsettings {
class ISettings;
}

namespace flmeetingmonitoring {

// The client's public IP address ("PublicIP") as it is at the time of writing. Holds the settings weakly:
// once they are gone there is no value.
class IPAddressJsonValue : public IJsonValueForExtending {
public:
    explicit IPAddressJsonValue(std::weak_ptr<flsettings::ISettings> settings);

    // The settings still exist and "PublicIP" is not empty.
    bool HasValue() override;
    // "PublicIP" in UTF-8; null when the settings are gone or the setting is empty.
    Json::Value GetValue() override;

private:
    std::weak_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flmeetingmonitoring
