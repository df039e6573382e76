#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace flguibackend {

// How long the client took to become ready (logged in): once after the program started, and once after
// each time the network came back. Durations are milliseconds.
class ITimeToReadyStatistics {
public:
    ITimeToReadyStatistics() = default;
    ITimeToReadyStatistics(const ITimeToReadyStatistics&) = delete;
    ITimeToReadyStatistics& operator=(const ITimeToReadyStatistics&) = delete;
    virtual ~ITimeToReadyStatistics() = default;

    // The time from the process start to the first call that finds the client ready; given once per
    // process.
    virtual std::optional<uint32_t> GetFreshStartTimeToReady() = 0;
    // The time from the network's return to the first call that finds the client ready; given once per
    // return.
    virtual std::optional<uint32_t> GetTimeToReadyAfterConnectionLoss() = 0;
    // "Network-State-Changed" once the network availability has changed, else "".
    virtual std::string GetNetworkStateRemark() = 0;
};

}  // namespace flguibackend
