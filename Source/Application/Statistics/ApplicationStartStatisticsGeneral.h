#pragma once

#include <memory>

#include "Application/Statistics/IApplicationStartStatisticComponent.h"

namespace flsettings {
class ISettings;
}

namespace flapplication {

// The application-start component of this edition: it has no user-interface style or partner-list window
// to report, so the report carries the generic core data only.
class ApplicationStartStatisticsGeneral : public IApplicationStartStatisticComponent {
public:
    explicit ApplicationStartStatisticsGeneral(std::shared_ptr<flsettings::ISettings> settings);
    ~ApplicationStartStatisticsGeneral() override;

    // Adds nothing.
    void FillApplicationStartStatistics(
        statisticsevents::fl::common::ApplicationStartStatistics& message) override;

private:
    std::shared_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flapplication
