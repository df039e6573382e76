#pragma once

#include <atomic>
#include <cstdint>

namespace flapplication {

// When the process was launched: wall-clock microseconds since the Unix epoch, stored once by `main` before
// anything else runs; 0 means unknown. The desktop application copies it when it is constructed.
extern std::atomic<std::uint64_t> LaunchTimestamp;

}  // namespace flapplication
