#pragma once

// The running program's version and build date, and the protocol version numbers this client announces
// and applies to what its peers announce.

#include <cstdint>
#include <string>

#include "Core/Helper/Version/BuildVersion.h"

namespace flversion {

// Sent in the identify data next to the protocol version.
constexpr uint32_t GetProtocolGeneration() { return 2; }

// The protocol version this client announces.
constexpr uint32_t GetProtocolVersion() { return 41; }

// A peer announcing this protocol version or a later one must send its gateway level.
constexpr uint32_t ProtocolVersionWithGatewayLevel() { return 35; }

// Threshold applied when receiving the identify command.
constexpr uint32_t ProtocolVersion37() { return 37; }

// Threshold applied by the UDP connection code.
constexpr uint32_t ProtocolVersion39() { return 39; }

// A peer announcing this protocol version or a later one must send its supported-feature list.
constexpr uint32_t ProtocolVersionWithSupportedFeatures() { return 41; }

// "major.minor.build", the extra text, one blank and the current edition code ("15.8.3 Beta BK").
std::wstring GetVersionWithEditionCode(const BuildVersion& version);

// The date and time of the build, "Aug 19 2020 15:56:41" (a one-digit day is padded with a blank).
std::wstring GetBuildDateTime();

// The running program's version: numbers, extra text and source-control hash of this build (the hash is
// empty when the build had none).
BuildVersion GetProgramBuildVersion();

}  // namespace flversion
