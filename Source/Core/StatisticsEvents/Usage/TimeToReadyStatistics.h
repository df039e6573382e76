#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Core/StatisticsEvents/Usage/ITimeToReadyStatistics.h"

namespace flsettings {
class ISettings;
}

namespace flguibackend {

// The time-to-ready measurement over the settings "Is_Logged_In" (ready), "LanOnly" (no figure in the local
// network only) and "NetworkAvail" (watched). Times are microseconds since 1970-01-01 UTC from the given
// clock. A later time that lies before the earlier one (a clock set back) gives no figure; the state still
// moves on as if one had been given.
//
// The getters run on the caller's thread; the fresh-start figure is asked for from one thread only. The
// "NetworkAvail" watcher runs on the thread that changed the setting and holds the measurement weakly.
class TimeToReadyStatistics : public ITimeToReadyStatistics,
                              public std::enable_shared_from_this<TimeToReadyStatistics> {
    struct Token {};

public:
    // The current time in microseconds since 1970-01-01 UTC.
    using Clock = std::function<int64_t()>;

    static constexpr char NetworkStateChangedRemark[] = "Network-State-Changed";

    // Makes the measurement and starts watching "NetworkAvail". `startTime` is when the program began to
    // run; `clock` must not be empty (throws std::invalid_argument).
    static std::shared_ptr<TimeToReadyStatistics> Create(
        const std::shared_ptr<flsettings::ISettings>& settings, int64_t startTime, Clock clock);

    TimeToReadyStatistics(Token, const std::shared_ptr<flsettings::ISettings>& settings, int64_t startTime,
                          Clock clock);
    ~TimeToReadyStatistics() override;

    std::optional<uint32_t> GetFreshStartTimeToReady() override;
    std::optional<uint32_t> GetTimeToReadyAfterConnectionLoss() override;
    std::string GetNetworkStateRemark() override;

    // (later - earlier) / 1000, rounded towards zero; empty when later lies before earlier. A span beyond 32
    // bits of milliseconds (about 49.7 days) keeps its low 32 bits.
    static std::optional<uint32_t> DurationMs(int64_t earlier, int64_t later);

private:
    void Init();
    void OnNetworkAvailChanged(const std::wstring& key, bool previous);

    const std::weak_ptr<flsettings::ISettings> m_settings;
    const int64_t m_startTime;
    const Clock m_clock;
    std::mutex m_mutex;
    int64_t m_availableSince = 0;
    bool m_networkChanged = false;
    bool m_done = false;
    boost::signals2::connection m_networkWatcher;
};

}  // namespace flguibackend
