#pragma once

#include <cstdint>
#include <string>

namespace flguibackend {

// The data source name the usage-statistics messages carry: "linux-e" followed by the edition's number
// ("linux-e10" for the meeting-join client), one short lower-case name per edition on this platform.
std::string BehavioralDataSourceName(uint32_t editionId);

}  // namespace flguibackend
