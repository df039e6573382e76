#include "Core/StatisticsEvents/Usage/BehavioralDataSourceName.h"

namespace flguibackend {

std::string BehavioralDataSourceName(uint32_t editionId) { return "linux-e" + std::to_string(editionId); }

}  // namespace flguibackend
