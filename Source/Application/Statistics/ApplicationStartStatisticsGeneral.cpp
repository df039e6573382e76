#include "Application/Statistics/ApplicationStartStatisticsGeneral.h"

#include <utility>

namespace flapplication {

ApplicationStartStatisticsGeneral::ApplicationStartStatisticsGeneral(
    std::shared_ptr<flsettings::ISettings> settings)
    : m_settings(std::move(settings)) {}

ApplicationStartStatisticsGeneral::~ApplicationStartStatisticsGeneral() = default;

void ApplicationStartStatisticsGeneral::FillApplicationStartStatistics(
    statisticsevents::fl::common::ApplicationStartStatistics&) {}

}  // namespace flapplication
