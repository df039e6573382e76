#pragma once

#include <cstdint>
#include <string>

namespace flbackend {

// The highest result code that the instant-support provider gives a name.
inline constexpr uint32_t InstantSupportResultMax = 28;

// The name of a result of the instant-support provider (also used for provider route results), as UTF-8:
// "CONNECT" for 0, "BLOCKED" for 1, "NOROUTE_..." for the failures up to 28. A code up to 28 that the
// provider does not define is "NOROUTE_UnknownResult" followed by the code ("NOROUTE_UnknownResult3"); any
// code above 28 gives "Unknown result code: " followed by the code in decimal. Never fails.
std::string InstantSupportResultName(uint32_t resultCode);

}  // namespace flbackend
