#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/signals2/connection.hpp>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "Core/StatisticsEvents/SettingsListener/IStatisticsSettingsListener.h"
#include "StatisticsEvents/FL/Common/SettingsStatistics.pb.h"

namespace flsettings {
class ISettings;
}

namespace flclientstatistics {

class IUUIDWriter;

// Reports the client's settings as statistics. Once the backend's statistics configuration has arrived and
// allows the start event (FL-NET-STRT-STAT), it sends one report of reason Reason_Initial under CB-STNG-STNG,
// with one entry per reported setting; after the user changed reported settings it sends a report of reason
// Reason_Changed. A property is reported when its flags carry bit 15 (its own value, converted by kind) or
// when the converter table holds its name (the converter fills the entry and decides).
//
// Changes are gathered into one settings state: the first change renews the statistics UUID and starts the
// state; a change two or more whole minutes after that sends the report and ends the state; changes in
// between join it. A state still pending when the listener ends is reported then.
//
// A property with bit 15 must not carry flag bit 39 (stored encrypted) or bit 40: its value is a secret that
// must never leave the machine, so such a property table is a fault of the program, which stops when the
// listener walks the properties.
//
// Threads: the start runs on the thread that applies the statistics configuration (or at once in Create);
// change handlers run on the threads that write the settings; the pending time is guarded by a mutex, so
// handlers of several properties may run at the same time. The destructor may run on any thread and sends
// from there.
class StatisticsSettingsListener : public IStatisticsSettingsListener,
                                   public std::enable_shared_from_this<StatisticsSettingsListener> {
public:
    using Entry = statisticsevents::fl::common::SettingsStatistics_Variant;
    using Reason = statisticsevents::fl::common::SettingsStatistics_Reason;
    // Fills the entry's value for the property (name, flags, effective value) and answers whether the entry
    // is reported. The entry already holds the name and the enforced flag.
    using Converter = std::function<bool(const std::wstring& name, flsettings::PropertyFlags flags,
                                         const flsettings::SettingValue& value, Entry& entry)>;
    using ConverterTable = std::map<std::wstring, Converter>;

    // Flag bits that a reported property must not carry: 39, the store's "stored encrypted" mark, and 40.
    static constexpr flsettings::PropertyFlags ForbiddenForReported =
        flsettings::PropertyFlag::StoredEncrypted | (flsettings::PropertyFlags{1} << 40);
    // Whole minutes after the first change of a state from which a further change sends the report.
    static constexpr long MinutesBeforeChangeReport = 2;

    // Makes the listener and registers it for the start event (WaitForStatisticsConfigLoaded). Changes are
    // timed in local time, from the UTC time of the process-wide clock (flplatform::Clock).
    static std::shared_ptr<StatisticsSettingsListener> Create(std::shared_ptr<flsettings::ISettings> settings,
                                                              std::shared_ptr<IUUIDWriter> uuidWriter,
                                                              ConverterTable converters);

    // Sends a pending state's report, then drops every connection.
    ~StatisticsSettingsListener() override;

    // Registers, through a weak reference, for FL-NET-STRT-STAT with the statistics configuration (notify-now
    // set). The first notification with the event on starts the listener; later ones do nothing.
    void WaitForStatisticsConfigLoaded();
    // Collects the watched names: every property with bit 15 and every property the converter table names.
    // Stops the program for a property with bit 15 and bit 39 or 40.
    void Initialize();
    // Builds one report of the watched properties and sends it when it holds at least one entry.
    void SendSettings(Reason reason);

    // Puts the value into the entry by its kind: integers into value_int32, texts (UTF-8) into value_string,
    // booleans into value_bool, 64-bit integers into value_int64, a double into value_double, lists element
    // by element. Answers false for a kind that is not reported (undefined, byte arrays and their lists); the
    // entry is then unchanged.
    static bool FillEntryValue(const flsettings::SettingValue& value, Entry& entry);

    // The watched names (empty before the start).
    std::set<std::wstring> GetWatchedNames() const;

private:
    StatisticsSettingsListener(std::shared_ptr<flsettings::ISettings> settings,
                               std::shared_ptr<IUUIDWriter> uuidWriter, ConverterTable converters);

    // The registration callback: starts the listener on the first notification with the event on.
    void OnStatisticsConfiguration(bool enabled);
    void Start();
    void OnSettingChanged();
    // The report of the watched properties (no reason, no core data); empty when nothing is reported.
    statisticsevents::fl::common::SettingsStatistics BuildReport() const;

    const std::shared_ptr<flsettings::ISettings> m_settings;
    const std::shared_ptr<IUUIDWriter> m_uuidWriter;
    const ConverterTable m_converters;

    // Guards the started flag, the watched names, the connections and the pending time.
    mutable std::mutex m_mutex;
    bool m_started = false;
    std::set<std::wstring> m_watchedNames;
    std::vector<boost::signals2::scoped_connection> m_changeConnections;
    // The local time of the first change not yet reported; not-a-date-time while none is pending.
    boost::posix_time::ptime m_pendingTime;
    flstd::SignalConnection m_registration;
};

}  // namespace flclientstatistics
