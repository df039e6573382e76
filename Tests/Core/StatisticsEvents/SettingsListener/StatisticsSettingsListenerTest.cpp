#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Statistics/IStatisticsWriter.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Core/Settings/Configuration/ConfigurationHub.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/PropertyHandler/SettingsDomain.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/CoreData/StatisticsTestDoubles.h"
#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Core/StatisticsEvents/SettingsListener/StatisticsSettingsListener.h"
#include "StatisticsEvents/FL/Common/SettingsStatistics.pb.h"
#include "Support/CoreRuntime.h"
#include "Support/QueueIOService.h"

namespace {

using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;
using flclientstatistics::StatisticsConfiguration;
using flclientstatistics::StatisticsSettingsListener;
using flsettings::PropertyFlags;
using flsettings::SettingValue;
using statisticsevents::fl::common::SettingsStatistics;
using Entry = statisticsevents::fl::common::SettingsStatistics_Variant;
namespace Flag = flsettings::PropertyFlag;

using Bytes = std::vector<uint8_t>;

constexpr PropertyFlags Reported = Flag::ReportedInStatistics;

using fltest::QueueIOService;

using coredatatest::CapturingWriter;

// Settings over memory whose policy domain the test sets.
class TestSettings : public flhelper::Settings {
public:
    TestSettings()
        : flhelper::Settings(L"ListenerTestSettings", 0, ConverterList{}, flsettings::RegistryView::Default,
                             nullptr, false) {}
    void Enforce(const std::wstring& name, const SettingValue& value) {
        GetPropertyHandler()->ReplaceEnforcedDomain(flsettings::PolicyDomainName, {{name, value}});
    }
};

void AppendEntry(Bytes& out, const Bytes& entry) {
    const auto length = static_cast<uint32_t>(entry.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(length >> shift));
    out.insert(out.end(), entry.begin(), entry.end());
}

// The configuration's list of switched-off events, each given by its four codes.
Bytes SwitchedOff(const std::vector<std::vector<std::string>>& events) {
    Bytes out;
    for (const auto& codes : events) {
        Bytes inner;
        for (const auto& code : codes) AppendEntry(inner, Bytes(code.begin(), code.end()));
        AppendEntry(out, inner);
    }
    return out;
}

const std::vector<std::string> StartCodes = {"FL", "NET", "STRT", "STAT"};
const std::vector<std::string> UnrelatedCodes = {"FL", "NET", "SESS", "STAT"};

class StatisticsSettingsListenerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        ResetStatistics();
        m_settings = std::make_shared<TestSettings>();
        m_settings->SetValueByLogic(L"ClientIdOfSession", SettingValue(int32_t{4711}));
        m_hub = std::make_shared<flconfiguration::ConfigurationHub>();
        m_io = std::make_shared<QueueIOService>();
        m_writer = std::make_shared<CapturingWriter>();
        m_uuid = std::make_shared<flclientstatistics::UUIDWrapper>();
        StatisticsConfiguration::Initialize(m_hub, m_settings, m_io);
        m_guard = flhelper::StatisticsHandler::Set(m_writer, StatisticsConfiguration::GetInstance());
        flclientstatistics::GenericStatisticsWriter::SetSettingsPtr(m_settings);
        flclientstatistics::GenericStatisticsWriter::SetUUIDReader(m_uuid);
        // Changes are timed in local time: the process's zone is UTC here, so it is the simulated UTC.
        if (const char* zone = ::getenv("TZ")) m_savedZone = zone;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        SetNow(boost::posix_time::time_from_string("2026-03-01 10:00:00"));
    }

    void TearDown() override {
        if (m_savedZone) {
            ::setenv("TZ", m_savedZone->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        m_listener.reset();
        m_guard = {};
        ResetStatistics();
        m_settings.reset();
        CoreRuntime::TearDown();
    }

    static void ResetStatistics() {
        flhelper::StatisticsHandler::ResetForTests();
        StatisticsConfiguration::ResetForTests();
        flclientstatistics::ClientStatisticsEvents::ResetForTests();
        flclientstatistics::GenericStatisticsWriter::ResetForTests();
    }

    void Register(const std::wstring& name, const SettingValue& value, PropertyFlags flags) {
        m_settings->RegisterProperty(name, value, flags);
    }

    // One property of each kind, all reported.
    void RegisterKinds() {
        Register(L"R.Bool", SettingValue(true), Reported | Flag::KindBool);
        Register(L"R.Int", SettingValue(int32_t{3}), Reported | Flag::KindInt32);
        Register(L"R.String", SettingValue(std::wstring(L"x")), Reported | Flag::KindString);
        Register(L"R.IntList", SettingValue(std::vector<int32_t>{1, 2}),
                 Reported | Flag::KindVector | Flag::KindInt32);
        Register(L"R.Int64", SettingValue(int64_t{-5000000000}), Reported | Flag::KindInt64);
        Register(L"R.Double", SettingValue(2.25), Reported | Flag::KindDouble);
        Register(L"R.Bytes", SettingValue(flstd::ByteArrayTuple()), Reported | Flag::KindByteArray);
        Register(L"R.Undefined", SettingValue(), Reported | Flag::KindString);
        m_settings->Enforce(L"R.Int", SettingValue(int32_t{7}));
    }

    void MakeListener(StatisticsSettingsListener::ConverterTable converters = {}) {
        m_listener = StatisticsSettingsListener::Create(m_settings, m_uuid, std::move(converters));
    }

    // Applies a switched-off list through the hub.
    void Deliver(const Bytes& list) {
        ASSERT_TRUE(
            m_hub->HandleFeatureConfigurationCommand(flconfiguration::ConfigurationCommand::MakeDelivery(
                StatisticsConfiguration::FeatureId, StatisticsConfiguration::DisabledEventsItem,
                flstd::ByteArrayWrapper(list.data(), list.size()),
                flconfiguration::ConfigurationAdapter::KindByteArray)));
        m_io->RunAll();
    }
    void EnableStart() { Deliver(SwitchedOff({UnrelatedCodes})); }

    std::vector<SettingsStatistics> Reports() const {
        std::vector<SettingsStatistics> reports;
        for (const auto& event : m_writer->Events()) {
            SettingsStatistics report;
            EXPECT_TRUE(report.ParseFromString(event.payload));
            reports.push_back(report);
        }
        return reports;
    }

    void Change(const std::wstring& name, const SettingValue& value) {
        m_settings->SetValueByLogic(name, value);
    }

    static std::string CurrentUuid() { return flclientstatistics::CreateGenericCoreData().settings_uuid(); }

    std::shared_ptr<TestSettings> m_settings;
    std::shared_ptr<flconfiguration::ConfigurationHub> m_hub;
    std::shared_ptr<QueueIOService> m_io;
    std::shared_ptr<CapturingWriter> m_writer;
    std::shared_ptr<flclientstatistics::UUIDWrapper> m_uuid;
    flhelper::Statistics::Guard m_guard;
    // The local time the listener reads: the wall clock of the simulated clock.
    ptime Now() { return Time().UtcNow(); }
    void SetNow(const ptime& now) { Time().SetWallClock(now); }

    std::shared_ptr<StatisticsSettingsListener> m_listener;
    std::optional<std::string> m_savedZone;
};

const Entry* Find(const SettingsStatistics& report, const std::string& name) {
    for (const Entry& entry : report.settings()) {
        if (entry.name() == name) return &entry;
    }
    return nullptr;
}

TEST_F(StatisticsSettingsListenerTest, ReportsOnlyOnceTheStartEventIsEnabled) {
    RegisterKinds();
    MakeListener();
    EXPECT_TRUE(m_writer->Events().empty());
    // A configuration that switches the start event off does not start the listener.
    Deliver(SwitchedOff({StartCodes}));
    EXPECT_TRUE(m_writer->Events().empty());
    EXPECT_TRUE(m_listener->GetWatchedNames().empty());

    EnableStart();
    const auto events = m_writer->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].tags.at("N"), "FL");
    EXPECT_EQ(events[0].tags.at("L"), "CB");
    EXPECT_EQ(events[0].tags.at("G"), "STNG");
    EXPECT_EQ(events[0].tags.at("E"), "STNG");
    const SettingsStatistics report = Reports().at(0);
    EXPECT_EQ(report.reason(), SettingsStatistics::Reason_Initial);
    EXPECT_EQ(report.generic_information().corvane_id(), 4711u);
    EXPECT_EQ(report.generic_information().settings_uuid(), CurrentUuid());

    // The start happens once: a later configuration sends nothing more.
    Deliver(SwitchedOff({}));
    EXPECT_EQ(m_writer->Events().size(), 1u);

    // Left for a look from outside: protoc --decode=statisticsevents.fl.common.SettingsStatistics.
    std::ofstream out(std::string(FL_SETTINGS_REPORT_DIR) + "/settings_report.bin",
                      std::ios::binary | std::ios::trunc);
    out << events[0].payload;
}

TEST_F(StatisticsSettingsListenerTest, ListenerMadeAfterTheConfigurationStartsAtOnce) {
    RegisterKinds();
    EnableStart();
    MakeListener();
    ASSERT_EQ(m_writer->Events().size(), 1u);
    // Its registration was dropped: another configuration does not report again.
    Deliver(SwitchedOff({}));
    EXPECT_EQ(m_writer->Events().size(), 1u);
}

TEST_F(StatisticsSettingsListenerTest, EachValueKindGoesToItsField) {
    RegisterKinds();
    MakeListener();
    EnableStart();
    const SettingsStatistics report = Reports().at(0);

    struct Case {
        const char* name;
        bool reported;
        bool enforced;
        std::vector<std::string> strings;
        std::vector<bool> bools;
        std::vector<int32_t> int32s;
        std::vector<int64_t> int64s;
        std::vector<double> doubles;
    };
    const std::vector<Case> cases = {
        {"R.Bool", true, false, {}, {true}, {}, {}, {}},
        {"R.Int", true, true, {}, {}, {7}, {}, {}},
        {"R.String", true, false, {"x"}, {}, {}, {}, {}},
        {"R.IntList", true, false, {}, {}, {1, 2}, {}, {}},
        {"R.Int64", true, false, {}, {}, {}, {-5000000000}, {}},
        {"R.Double", true, false, {}, {}, {}, {}, {2.25}},
        {"R.Bytes", false, false, {}, {}, {}, {}, {}},
        {"R.Undefined", false, false, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entry* entry = Find(report, c.name);
        ASSERT_EQ(entry != nullptr, c.reported);
        if (entry == nullptr) continue;
        EXPECT_EQ(entry->is_enforced(), c.enforced);
        EXPECT_EQ(std::vector<std::string>(entry->value_string().begin(), entry->value_string().end()),
                  c.strings);
        EXPECT_EQ(std::vector<bool>(entry->value_bool().begin(), entry->value_bool().end()), c.bools);
        EXPECT_EQ(std::vector<int32_t>(entry->value_int32().begin(), entry->value_int32().end()), c.int32s);
        EXPECT_EQ(std::vector<int64_t>(entry->value_int64().begin(), entry->value_int64().end()), c.int64s);
        EXPECT_EQ(std::vector<double>(entry->value_double().begin(), entry->value_double().end()), c.doubles);
        EXPECT_EQ(entry->value_bytes_size(), 0);
    }
    // Entries follow the names' order; nothing else (the core properties carry no bit 15) is reported.
    std::vector<std::string> names;
    for (const Entry& entry : report.settings()) names.push_back(entry.name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"R.Bool", "R.Double", "R.Int", "R.Int64", "R.IntList", "R.String"}));
}

TEST_F(StatisticsSettingsListenerTest, ValueConversionCoversEveryKind) {
    struct Case {
        const char* what;
        SettingValue value;
        bool reported;
        std::string wire;  // the entry's bytes, without a name
    };
    const std::vector<Case> cases = {
        {"undefined", SettingValue(), false, ""},
        {"int -1", SettingValue(int32_t{-1}), true, std::string("\x2A\x01\x01", 3)},
        {"text", SettingValue(std::wstring(L"\u00e4")), true, std::string("\x1A\x02\xC3\xA4", 4)},
        {"bool false", SettingValue(false), true, std::string("\x22\x01\x00", 3)},
        {"byte array", SettingValue(flstd::ByteArrayTuple()), false, ""},
        {"int list", SettingValue(std::vector<int32_t>{1, -1}), true, std::string("\x2A\x02\x02\x01", 4)},
        {"text list", SettingValue(std::vector<std::wstring>{L"a", L"b"}), true,
         std::string("\x1A\x01"
                     "a"
                     "\x1A\x01"
                     "b",
                     6)},
        {"bool list", SettingValue(std::vector<bool>{true, false}), true, std::string("\x22\x02\x01\x00", 4)},
        {"int64", SettingValue(int64_t{1}), true, std::string("\x32\x01\x02", 3)},
        {"byte-array list", SettingValue(std::vector<flstd::ByteArrayTuple>{flstd::ByteArrayTuple()}), false,
         ""},
        {"int64 list", SettingValue(std::vector<int64_t>{1, 2}), true, std::string("\x32\x02\x02\x04", 4)},
        {"double", SettingValue(1.5), true, std::string("\x3A\x08\x00\x00\x00\x00\x00\x00\xF8\x3F", 10)},
        {"empty int list", SettingValue(std::vector<int32_t>{}), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry entry;
        EXPECT_EQ(StatisticsSettingsListener::FillEntryValue(c.value, entry), c.reported);
        EXPECT_EQ(entry.SerializeAsString(), c.wire);
    }
}

TEST_F(StatisticsSettingsListenerTest, ConvertersDecideForPropertiesWithoutTheMark) {
    Register(L"C.Refused", SettingValue(int32_t{1}), Flag::KindInt32);
    Register(L"C.Filled", SettingValue(int32_t{42}), Flag::KindInt32);
    Register(L"C.Marked", SettingValue(true), Reported | Flag::KindBool);
    Register(L"C.Plain", SettingValue(int32_t{5}), Flag::KindInt32);
    m_settings->Enforce(L"C.Filled", SettingValue(int32_t{43}));

    struct Call {
        std::wstring name;
        PropertyFlags flags;
        SettingValue value;
        std::string entryName;
        bool entryEnforced;
    };
    std::vector<Call> calls;
    auto recordingConverter = [&calls](bool answer, const char* text) {
        return [&calls, answer, text](const std::wstring& name, PropertyFlags flags,
                                      const SettingValue& value, Entry& entry) {
            calls.push_back({name, flags, value, entry.name(), entry.is_enforced()});
            entry.add_value_string(text);
            return answer;
        };
    };
    StatisticsSettingsListener::ConverterTable converters;
    converters[L"C.Refused"] = recordingConverter(false, "refused");
    converters[L"C.Filled"] = recordingConverter(true, "filled");
    // The mark wins: the standard conversion reports the property, the converter is not asked.
    converters[L"C.Marked"] = recordingConverter(true, "marked");
    // A name the settings do not know is neither watched nor reported.
    converters[L"C.Unknown"] = recordingConverter(true, "unknown");
    MakeListener(converters);
    EnableStart();

    EXPECT_EQ(m_listener->GetWatchedNames(),
              (std::set<std::wstring>{L"C.Filled", L"C.Marked", L"C.Refused"}));
    const SettingsStatistics report = Reports().at(0);
    ASSERT_EQ(report.settings_size(), 2);
    EXPECT_EQ(report.settings(0).name(), "C.Filled");
    EXPECT_TRUE(report.settings(0).is_enforced());
    ASSERT_EQ(report.settings(0).value_string_size(), 1);
    EXPECT_EQ(report.settings(0).value_string(0), "filled");
    EXPECT_EQ(report.settings(1).name(), "C.Marked");
    EXPECT_EQ(report.settings(1).value_string_size(), 0);
    ASSERT_EQ(report.settings(1).value_bool_size(), 1);

    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, L"C.Filled");
    EXPECT_EQ(calls[0].flags, Flag::KindInt32);
    EXPECT_EQ(calls[0].value, SettingValue(int32_t{43}));
    EXPECT_EQ(calls[0].entryName, "C.Filled");
    EXPECT_TRUE(calls[0].entryEnforced);
    EXPECT_EQ(calls[1].name, L"C.Refused");
    EXPECT_FALSE(calls[1].entryEnforced);
}

TEST_F(StatisticsSettingsListenerTest, AnEmptyReportIsNotSent) {
    struct Case {
        const char* what;
        bool withRefusingConverter;
    };
    for (const Case& c : {Case{"nothing marked", false}, Case{"the only converter refuses", true}}) {
        SCOPED_TRACE(c.what);
        Register(L"E.Bytes", SettingValue(flstd::ByteArrayTuple()), Reported | Flag::KindByteArray);
        Register(L"E.Int", SettingValue(int32_t{1}), Flag::KindInt32);
        StatisticsSettingsListener::ConverterTable converters;
        if (c.withRefusingConverter) {
            converters[L"E.Int"] = [](const std::wstring&, PropertyFlags, const SettingValue&, Entry&) {
                return false;
            };
        }
        auto listener = StatisticsSettingsListener::Create(m_settings, m_uuid, converters);
        EnableStart();
        m_io->RunAll();
        listener->SendSettings(SettingsStatistics::Reason_Changed);
        EXPECT_TRUE(m_writer->Events().empty());
    }
}

TEST_F(StatisticsSettingsListenerTest, ChangesFormStatesWithTheirOwnUuid) {
    RegisterKinds();
    Register(L"Unwatched", SettingValue(int32_t{0}), Flag::KindInt32);
    MakeListener();
    EnableStart();
    ASSERT_EQ(m_writer->Events().size(), 1u);
    const std::string initialUuid = Reports().at(0).generic_information().settings_uuid();

    // A change of a property that is not watched starts nothing.
    Change(L"Unwatched", SettingValue(int32_t{1}));
    EXPECT_EQ(CurrentUuid(), initialUuid);

    // The first change renews the UUID and sends nothing.
    const ptime first = Now();
    Change(L"R.Bool", SettingValue(false));
    EXPECT_EQ(m_writer->Events().size(), 1u);
    const std::string stateUuid = CurrentUuid();
    EXPECT_NE(stateUuid, initialUuid);

    // 30 s later: absorbed, the UUID stays.
    SetNow(first + seconds(30));
    Change(L"R.String", SettingValue(std::wstring(L"y")));
    EXPECT_EQ(m_writer->Events().size(), 1u);
    EXPECT_EQ(CurrentUuid(), stateUuid);

    // 3 minutes after the first: a report of reason 2 with the state's UUID and the current values.
    SetNow(first + minutes(3));
    Change(L"R.Bool", SettingValue(true));
    ASSERT_EQ(m_writer->Events().size(), 2u);
    const SettingsStatistics changed = Reports().at(1);
    EXPECT_EQ(changed.reason(), SettingsStatistics::Reason_Changed);
    EXPECT_EQ(changed.generic_information().settings_uuid(), stateUuid);
    ASSERT_NE(Find(changed, "R.String"), nullptr);
    EXPECT_EQ(Find(changed, "R.String")->value_string(0), "y");

    // The next change starts a new state with a new UUID.
    SetNow(Now() + seconds(10));
    Change(L"R.Bool", SettingValue(false));
    EXPECT_EQ(m_writer->Events().size(), 2u);
    EXPECT_NE(CurrentUuid(), stateUuid);
    EXPECT_NE(CurrentUuid(), initialUuid);
}

TEST_F(StatisticsSettingsListenerTest, TotalElapsedMinutesDecide) {
    // The whole minutes elapsed since the first change of a state, not the minutes within the hour.
    struct Case {
        boost::posix_time::time_duration elapsed;
        bool sends;
    };
    const std::vector<Case> cases = {
        {seconds(0), false},
        {seconds(119), false},
        {minutes(2), true},
        {minutes(60), true},
        {minutes(61), true},
        {minutes(62), true},
        {minutes(120) + seconds(30), true},
        {boost::posix_time::hours(25), true},
        {seconds(-30), false},
    };
    RegisterKinds();
    MakeListener();
    EnableStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(boost::posix_time::to_simple_string(c.elapsed));
        const size_t before = m_writer->Events().size();
        SetNow(Now() + boost::posix_time::hours(48));
        Change(L"R.Int64", SettingValue(int64_t{1}));  // starts a state
        ASSERT_EQ(m_writer->Events().size(), before);
        const ptime start = Now();
        SetNow(start + c.elapsed);
        Change(L"R.Int64", SettingValue(int64_t{2}));
        EXPECT_EQ(m_writer->Events().size(), before + (c.sends ? 1 : 0));
        if (!c.sends) {
            // Close the state, so the next case begins a new one.
            SetNow(start + minutes(5));
            Change(L"R.Int64", SettingValue(int64_t{3}));
            ASSERT_EQ(m_writer->Events().size(), before + 1);
        }
    }
}

TEST_F(StatisticsSettingsListenerTest, DestructionReportsAPendingState) {
    struct Case {
        const char* what;
        bool changeBeforeEnd;
        size_t reportsAtEnd;
    };
    for (const Case& c : {Case{"pending change", true, 2}, Case{"nothing pending", false, 1}}) {
        SCOPED_TRACE(c.what);
        RegisterKinds();
        auto writer = std::make_shared<CapturingWriter>();
        m_guard = flhelper::StatisticsHandler::Set(writer, StatisticsConfiguration::GetInstance());
        EnableStart();
        auto listener = StatisticsSettingsListener::Create(m_settings, m_uuid, {});
        ASSERT_EQ(writer->Events().size(), 1u);
        if (c.changeBeforeEnd) Change(L"R.Double", SettingValue(9.5));
        listener.reset();
        const auto events = writer->Events();
        ASSERT_EQ(events.size(), c.reportsAtEnd);
        SettingsStatistics last;
        ASSERT_TRUE(last.ParseFromString(events.back().payload));
        EXPECT_EQ(last.reason(), c.changeBeforeEnd ? SettingsStatistics::Reason_Changed
                                                   : SettingsStatistics::Reason_Initial);
        // After the end, changes reach nobody.
        Change(L"R.Double", SettingValue(1.0));
        EXPECT_EQ(writer->Events().size(), c.reportsAtEnd);
    }
}

using StatisticsSettingsListenerDeathTest = StatisticsSettingsListenerTest;

TEST_F(StatisticsSettingsListenerDeathTest, AReportedPropertyWithASecretMarkStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        PropertyFlags extra;
    };
    const std::vector<Case> cases = {
        {"bit 39, stored encrypted", Flag::StoredEncrypted},
        {"bit 40", PropertyFlags{1} << 40},
        {"both", Flag::StoredEncrypted | (PropertyFlags{1} << 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(
            {
                Register(L"Secret", SettingValue(std::wstring(L"s")), Reported | Flag::KindString | c.extra);
                EnableStart();
                MakeListener();
            },
            "");
    }
    // The same flags without the report mark are fine, and so is the mark without them.
    Register(L"Secret", SettingValue(std::wstring(L"s")), Flag::KindString | Flag::StoredEncrypted);
    Register(L"Open", SettingValue(std::wstring(L"o")), Reported | Flag::KindString | Flag::Synchronised);
    EnableStart();
    MakeListener();
    const SettingsStatistics report = Reports().at(0);
    ASSERT_EQ(report.settings_size(), 1);
    EXPECT_EQ(report.settings(0).name(), "Open");
}

}  // namespace
