#include "Core/StatisticsEvents/SettingsListener/StatisticsSettingsListener.h"

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <variant>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/CoreData/IUUIDWriter.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Platform/Time/Clock.h"

namespace flclientstatistics {

using statisticsevents::fl::common::SettingsStatistics;

namespace {

boost::posix_time::ptime LocalNow() {
    using LocalAdjustor = boost::date_time::c_local_adjustor<boost::posix_time::ptime>;
    return LocalAdjustor::utc_to_local(flplatform::Clock::Get().UtcNow());
}

bool IsReported(flsettings::PropertyFlags flags) { return flsettings::IsReportedInStatistics(flags); }

}  // namespace

std::shared_ptr<StatisticsSettingsListener> StatisticsSettingsListener::Create(
    std::shared_ptr<flsettings::ISettings> settings, std::shared_ptr<IUUIDWriter> uuidWriter,
    ConverterTable converters) {
    std::shared_ptr<StatisticsSettingsListener> listener(
        new StatisticsSettingsListener(std::move(settings), std::move(uuidWriter), std::move(converters)));
    listener->WaitForStatisticsConfigLoaded();
    return listener;
}

StatisticsSettingsListener::StatisticsSettingsListener(std::shared_ptr<flsettings::ISettings> settings,
                                                       std::shared_ptr<IUUIDWriter> uuidWriter,
                                                       ConverterTable converters)
    : m_settings(std::move(settings)),
      m_uuidWriter(std::move(uuidWriter)),
      m_converters(std::move(converters)) {}

StatisticsSettingsListener::~StatisticsSettingsListener() {
    bool pending = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pending = !m_pendingTime.is_not_a_date_time();
        m_pendingTime = boost::posix_time::not_a_date_time;
    }
    if (pending) {
        SendSettings(SettingsStatistics::Reason_Changed);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changeConnections.clear();
    m_registration.Disconnect();
}

void StatisticsSettingsListener::WaitForStatisticsConfigLoaded() {
    const std::weak_ptr<StatisticsSettingsListener> weak = weak_from_this();
    // With the event already on, the callback runs inside this call, before the connection is returned; the
    // started flag then tells that the connection is no longer wanted.
    flstd::SignalConnection connection = StatisticsConfiguration::RegisterStatisticsEvent(
        ClientStatisticsEvents::Get(ClientEvent::NET_STRT_STAT),
        [weak](const flhelper::StatisticsEvent&, bool enabled) {
            if (auto listener = weak.lock()) listener->OnStatisticsConfiguration(enabled);
        },
        true);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_started) {
        connection.Disconnect();
    } else {
        m_registration = std::move(connection);
    }
}

void StatisticsSettingsListener::OnStatisticsConfiguration(bool enabled) {
    if (!enabled) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_started) return;
        m_started = true;
        m_registration.Disconnect();
    }
    Start();
}

void StatisticsSettingsListener::Start() {
    Initialize();
    const std::weak_ptr<StatisticsSettingsListener> weak = weak_from_this();
    std::vector<boost::signals2::scoped_connection> connections;
    for (const std::wstring& name : GetWatchedNames()) {
        connections.emplace_back(m_settings->ConnectSettingChanged(
            name,
            [weak] {
                if (auto listener = weak.lock()) listener->OnSettingChanged();
            },
            false));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& connection : connections) m_changeConnections.push_back(std::move(connection));
    }
    SendSettings(SettingsStatistics::Reason_Initial);
}

void StatisticsSettingsListener::Initialize() {
    std::set<std::wstring> watched;
    m_settings->ApplyPropertyContainer(
        [this, &watched](const std::wstring& name, flsettings::PropertyFlags flags,
                         const flsettings::SettingValue&) {
            if (IsReported(flags)) {
                if ((flags & ForbiddenForReported) != 0) {
                    // A secret would go out with the report; such a table is a fault of the program.
                    FL_LOG_FORMAT(
                        LogLevelCritical,
                        boost::wformat(L"StatisticsSettingsListener: the reported property '%1%' carries "
                                       L"the flags 0x%2$X, which a reported property must not carry") %
                            name % flags);
                    std::abort();
                }
                watched.insert(name);
            } else if (m_converters.count(name) != 0) {
                watched.insert(name);
            }
        },
        false);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_watchedNames = std::move(watched);
}

std::set<std::wstring> StatisticsSettingsListener::GetWatchedNames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_watchedNames;
}

void StatisticsSettingsListener::OnSettingChanged() {
    const boost::posix_time::ptime now = LocalNow();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pendingTime.is_not_a_date_time()) {
            // A new settings state begins: its reports must not be linked to the earlier ones.
            if (m_uuidWriter) m_uuidWriter->RenewUUID();
            m_pendingTime = now;
            return;
        }
        // Total whole minutes, so that a change an hour or more later is not taken for a recent one.
        if ((now - m_pendingTime).total_seconds() / 60 < MinutesBeforeChangeReport) return;
        m_pendingTime = boost::posix_time::not_a_date_time;
    }
    SendSettings(SettingsStatistics::Reason_Changed);
}

bool StatisticsSettingsListener::FillEntryValue(const flsettings::SettingValue& value, Entry& entry) {
    return std::visit(
        [&entry](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                entry.add_value_int32(v);
            } else if constexpr (std::is_same_v<T, std::wstring>) {
                entry.add_value_string(flstd::WideToUtf8(v));
            } else if constexpr (std::is_same_v<T, bool>) {
                entry.add_value_bool(v);
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                for (int32_t element : v) entry.add_value_int32(element);
            } else if constexpr (std::is_same_v<T, std::vector<std::wstring>>) {
                for (const std::wstring& element : v) entry.add_value_string(flstd::WideToUtf8(element));
            } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
                for (bool element : v) entry.add_value_bool(element);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                entry.add_value_int64(v);
            } else if constexpr (std::is_same_v<T, std::vector<int64_t>>) {
                for (int64_t element : v) entry.add_value_int64(element);
            } else if constexpr (std::is_same_v<T, double>) {
                entry.add_value_double(v);
            } else {
                // Undefined, byte arrays and lists of byte arrays are not reported.
                return false;
            }
            return true;
        },
        static_cast<const flsettings::SettingValueVariant&>(value));
}

SettingsStatistics StatisticsSettingsListener::BuildReport() const {
    SettingsStatistics report;
    for (const std::wstring& name : GetWatchedNames()) {
        if (!m_settings->IsRegistered(name)) continue;
        const flsettings::PropertyFlags flags = m_settings->GetPropertyAttribute(name);
        const flsettings::SettingValue value = m_settings->GetValue(name);
        const bool enforced = m_settings->IsEnforced(name);
        if (IsReported(flags)) {
            Entry entry;
            if (!FillEntryValue(value, entry)) continue;
            entry.set_name(flstd::WideToUtf8(name));
            entry.set_is_enforced(enforced);
            *report.add_settings() = std::move(entry);
        } else if (const auto converter = m_converters.find(name); converter != m_converters.end()) {
            Entry entry;
            entry.set_name(flstd::WideToUtf8(name));
            entry.set_is_enforced(enforced);
            if (converter->second && converter->second(name, flags, value, entry)) {
                *report.add_settings() = std::move(entry);
            }
        }
    }
    return report;
}

void StatisticsSettingsListener::SendSettings(Reason reason) {
    SettingsStatistics report = BuildReport();
    if (report.settings_size() == 0) return;
    report.set_reason(reason);
    GenericStatisticsWriter::SendEvent(ClientStatisticsEvents::Get(ClientEvent::CB_STNG_STNG), report);
}

}  // namespace flclientstatistics
