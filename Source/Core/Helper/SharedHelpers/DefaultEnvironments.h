#pragma once

#include <cstdint>

namespace flhelper {

// 1 in the meeting-brand edition, else 0 (flversion::IsGathraEdition as a number).
int32_t IsGathraEditionFlag();

// The default of the client setting "DownloadEnvironment_EndpointProtection": 0.
int32_t GetDefaultEndpointProtectionEnvironment();
// The default of the client setting "ConfigurationEnvironment": 0.
int32_t GetDefaultConfigurationEnvironment();

}  // namespace flhelper
