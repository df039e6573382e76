#include "Core/StatisticsEvents/Usage/TimeToReadyStatistics.h"

#include <stdexcept>
#include <utility>

#include "Core/Settings/Interface/ISettings.h"

namespace flguibackend {

namespace {

constexpr wchar_t LoggedInSetting[] = L"Is_Logged_In";
constexpr wchar_t LanOnlySetting[] = L"LanOnly";
constexpr wchar_t NetworkAvailSetting[] = L"NetworkAvail";

}  // namespace

std::shared_ptr<TimeToReadyStatistics> TimeToReadyStatistics::Create(
    const std::shared_ptr<flsettings::ISettings>& settings, int64_t startTime, Clock clock) {
    if (!clock) throw std::invalid_argument("TimeToReadyStatistics needs a clock");
    auto statistics = std::make_shared<TimeToReadyStatistics>(Token{}, settings, startTime, std::move(clock));
    statistics->Init();
    return statistics;
}

TimeToReadyStatistics::TimeToReadyStatistics(Token, const std::shared_ptr<flsettings::ISettings>& settings,
                                             int64_t startTime, Clock clock)
    : m_settings(settings), m_startTime(startTime), m_clock(std::move(clock)) {}

TimeToReadyStatistics::~TimeToReadyStatistics() { m_networkWatcher.disconnect(); }

std::optional<uint32_t> TimeToReadyStatistics::DurationMs(int64_t earlier, int64_t later) {
    if (later < earlier) return std::nullopt;
    const uint64_t micros = static_cast<uint64_t>(later) - static_cast<uint64_t>(earlier);
    return static_cast<uint32_t>(micros / 1000);
}

void TimeToReadyStatistics::Init() {
    const auto settings = m_settings.lock();
    if (!settings) return;
    std::weak_ptr<TimeToReadyStatistics> weak = weak_from_this();
    m_networkWatcher = settings->ConnectBoolChanged(
        NetworkAvailSetting,
        [weak](const std::wstring& key, bool previous) {
            if (const auto self = weak.lock()) self->OnNetworkAvailChanged(key, previous);
        },
        false);
}

void TimeToReadyStatistics::OnNetworkAvailChanged(const std::wstring&, bool previous) {
    const auto settings = m_settings.lock();
    if (!settings) return;
    const bool available = settings->GetBool(NetworkAvailSetting);
    // A write of the value the setting already held is no change.
    if (available == previous) return;

    std::lock_guard lock(m_mutex);
    m_networkChanged = true;
    m_availableSince = available ? m_clock() : 0;
}

std::optional<uint32_t> TimeToReadyStatistics::GetFreshStartTimeToReady() {
    if (m_done) return std::nullopt;
    const auto settings = m_settings.lock();
    if (!settings) return std::nullopt;
    if (settings->GetBool(LanOnlySetting)) {
        m_done = true;
        return std::nullopt;
    }
    if (!settings->GetBool(LoggedInSetting)) return std::nullopt;
    m_done = true;
    return DurationMs(m_startTime, m_clock());
}

std::optional<uint32_t> TimeToReadyStatistics::GetTimeToReadyAfterConnectionLoss() {
    std::lock_guard lock(m_mutex);
    if (m_availableSince == 0) return std::nullopt;
    const auto settings = m_settings.lock();
    if (!settings) return std::nullopt;
    if (settings->GetBool(LanOnlySetting)) {
        m_availableSince = 0;
        return std::nullopt;
    }
    if (!settings->GetBool(LoggedInSetting)) return std::nullopt;
    const int64_t since = std::exchange(m_availableSince, 0);
    return DurationMs(since, m_clock());
}

std::string TimeToReadyStatistics::GetNetworkStateRemark() {
    std::lock_guard lock(m_mutex);
    return m_networkChanged ? NetworkStateChangedRemark : std::string();
}

}  // namespace flguibackend
