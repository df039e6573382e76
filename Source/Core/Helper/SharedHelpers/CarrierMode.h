#pragma once

#include <cstdint>
#include <string>

namespace flhelper {

// The name of a carrier mode for log lines: 0 "None", 1 "Router", 2 "UdpToPartner", 3 "UdpToRouter",
// 1000 "PrimaryCarrier", 1001 "PassiveCarrier", 1002 "Transitioning", 1003 "BestCarrier",
// 1004 "PreferLossy"; "???" for any other value.
std::wstring CarrierModeToString(int32_t carrierMode);

}  // namespace flhelper
