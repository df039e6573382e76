#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Settings/PropertyHandler/PropertyHandler.h"
#include "Core/Settings/PropertyHandler/SettingsDomain.h"
#include "MemoryStorage.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flsettings::PropertyChangedBy;
using flsettings::PropertyHandler;
using flsettings::SettingValue;

constexpr flsettings::PropertyFlags IntFlags = 0x200000000;
constexpr flsettings::PropertyFlags StringFlags = 0x800000000;
constexpr flsettings::PropertyFlags BoolFlags = 0x1000000000;

SettingValue Int(int32_t value) { return SettingValue(value); }
SettingValue Text(const wchar_t* text) { return SettingValue(std::wstring(text)); }

flstd::ByteArrayTuple Bytes(const std::vector<uint8_t>& bytes) {
    auto buffer = std::make_shared<uint8_t[]>(bytes.size());
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return {bytes.size(), buffer};
}

class PropertyHandlerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        storage = std::make_shared<fltest::MemoryStorage>();
        handler = std::make_shared<PropertyHandler>(storage, 0, false);
    }

    void Enforce(const std::wstring& name, const SettingValue& value) {
        handler->ReplaceEnforcedDomain(flsettings::PolicyDomainName, {{name, value}});
    }
    void EndPolicies() { handler->ReplaceEnforcedDomain(flsettings::PolicyDomainName, {}); }

    std::shared_ptr<fltest::MemoryStorage> storage;
    std::shared_ptr<PropertyHandler> handler;
};

// --- Resolution ------------------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, ResolvesPolicyThenStoredThenDefault) {
    struct Row {
        std::optional<int32_t> stored;
        std::optional<int32_t> policy;
        bool skipStorage;
        int32_t expected;
        bool enforced;
    };
    const Row rows[] = {
        {std::nullopt, std::nullopt, false, 5, false},
        {7, std::nullopt, false, 7, false},
        {7, std::nullopt, true, 5, false},
        {7, 9, false, 9, true},
        {7, 9, true, 9, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "stored " << row.stored.value_or(-1) << " policy "
                                        << row.policy.value_or(-1) << " skip " << row.skipStorage);
        auto rowStorage = std::make_shared<fltest::MemoryStorage>();
        PropertyHandler rowHandler(rowStorage, 0, false);
        rowHandler.RegisterProperty(L"X", Int(5), IntFlags);
        if (row.stored) rowStorage->Put(L"X", Int(*row.stored));
        ASSERT_TRUE(rowHandler.LoadFromStorage(rowStorage, 0));
        if (row.policy)
            rowHandler.ReplaceEnforcedDomain(flsettings::PolicyDomainName, {{L"X", Int(*row.policy)}});

        EXPECT_EQ(rowHandler.GetValue(L"X", row.skipStorage), Int(row.expected));
        EXPECT_EQ(rowHandler.HasValue(L"X"), row.enforced);
    }
}

TEST_F(PropertyHandlerTest, UnregisteredNameIsUndefined) {
    EXPECT_EQ(handler->GetValue(L"Nothing").index(), SettingValue::IndexUndefined);
    EXPECT_FALSE(handler->IsRegistered(L"Nothing"));
    EXPECT_EQ(handler->GetPropertyFlags(L"Nothing"), 0u);
}

TEST_F(PropertyHandlerTest, GetValueLockedReadsOnlyTheOrdinaryList) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    ASSERT_TRUE(handler->SetProperty(L"X", Int(7), {}, 0, PropertyChangedBy::User));
    Enforce(L"X", Int(9));
    EXPECT_EQ(handler->GetValueLocked(L"X"), Int(5));
    EXPECT_EQ(handler->GetPropertyFlags(L"X"), IntFlags);
}

// --- Typed reads -----------------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, WrongKindReadsGiveZeroValuesAndLogAt300) {
    handler->RegisterProperty(L"S", Text(L"text"), StringFlags);
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    struct Row {
        const char* getter;
        std::function<bool()> readsZero;
        std::wstring line;
    };
    const std::vector<Row> rows = {
        {"GetInt", [&] { return handler->GetInt(L"S") == 0; }, L"GetInt failed for S"},
        {"GetBool", [&] { return handler->GetBool(L"S") == false; }, L"GetBool failed for S"},
        {"GetDouble", [&] { return handler->GetDouble(L"S") == 0.0; }, L"GetDouble failed for S"},
        {"GetInt64", [&] { return handler->GetInt64(L"S") == 0; }, L"GetInt64 failed for S"},
        {"GetByteArrayPtrTuple",
         [&] {
             const auto bytes = handler->GetByteArrayPtrTuple(L"S");
             return bytes.first == 0 && !bytes.second;
         },
         L"GetByteArrayPtrTuple failed for S"},
        {"GetString", [&] { return handler->GetString(L"X").empty(); }, L"GetString failed for X"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.getter);
        {
            fltest::LogCapture log;
            EXPECT_TRUE(row.readsZero());
            EXPECT_TRUE(log.Contains(LogLevelError, row.line)) << log.Text();
        }
        {
            fltest::LogCapture log;
            SetLogLevel(LogLevelCritical);
            EXPECT_TRUE(row.readsZero());
            EXPECT_FALSE(log.Contains(row.line)) << log.Text();
        }
    }
}

TEST_F(PropertyHandlerTest, MatchingReadsGiveTheValue) {
    handler->RegisterProperty(L"I", Int(-3), IntFlags);
    handler->RegisterProperty(L"B", SettingValue(true), BoolFlags);
    handler->RegisterProperty(L"S", Text(L"é"), StringFlags);
    handler->RegisterProperty(L"D", SettingValue(2.5), 0x100000000);
    handler->RegisterProperty(L"L", SettingValue(int64_t{1} << 40), 0x400000000);
    handler->RegisterProperty(L"A", SettingValue(Bytes({1, 2, 3})), 0x2000000000);
    fltest::LogCapture log;
    EXPECT_EQ(handler->GetInt(L"I"), -3);
    EXPECT_TRUE(handler->GetBool(L"B"));
    EXPECT_EQ(handler->GetString(L"S"), L"é");
    EXPECT_EQ(handler->GetDouble(L"D"), 2.5);
    EXPECT_EQ(handler->GetInt64(L"L"), int64_t{1} << 40);
    const auto bytes = handler->GetByteArrayPtrTuple(L"A");
    ASSERT_EQ(bytes.first, 3u);
    EXPECT_EQ(bytes.second[2], 3);
    EXPECT_FALSE(log.Contains(L"failed for"));
}

TEST_F(PropertyHandlerTest, VectorReadsOfAnotherKindAreEmptyWithoutALine) {
    handler->RegisterProperty(L"Strings", SettingValue(std::vector<std::wstring>{L"a", L"b"}), 0x4800000000);
    handler->RegisterProperty(L"Ints", SettingValue(std::vector<int32_t>{1, 2}), 0x4200000000);
    fltest::LogCapture log;
    EXPECT_TRUE(handler->GetIntVector(L"Strings").empty());
    EXPECT_TRUE(handler->GetInt64Vector(L"Strings").empty());
    EXPECT_TRUE(handler->GetBoolVector(L"Strings").empty());
    EXPECT_TRUE(handler->GetByteArrayVector(L"Strings").empty());
    EXPECT_TRUE(handler->GetStringVector(L"Ints").empty());
    EXPECT_EQ(handler->GetStringVector(L"Strings"), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(handler->GetIntVector(L"Ints"), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(log.Contains(L"failed"));
}

// --- Enforced properties ---------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, WriteToEnforcedPropertyChangesNothing) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    ASSERT_TRUE(handler->SetProperty(L"X", Int(7), {}, 0, PropertyChangedBy::User));
    Enforce(L"X", Int(9));
    const int writesBefore = storage->writes;
    int signals = 0;
    auto a = handler->ConnectIntChanged(
        L"X", [&](const std::wstring&, int32_t) { ++signals; }, false);
    auto b = handler->ConnectChangedWithFlag(
        L"X", [&](const std::wstring&, const SettingValue&, PropertyChangedBy) { ++signals; }, false);
    auto c = handler->ConnectChanged(
        L"X", [&](const std::wstring&, const SettingValue&, const flsettings::PropertyStoreAction&) {
            ++signals;
            return true;
        });

    fltest::LogCapture log;
    EXPECT_FALSE(handler->SetProperty(L"X", Int(3), {}, 0, PropertyChangedBy::User));
    EXPECT_FALSE(handler->SetValueThroughStorage(L"X", Int(3), 0, PropertyChangedBy::Logic));

    EXPECT_EQ(handler->GetValue(L"X"), Int(9));
    EXPECT_EQ(storage->Stored(L"X"), Int(7));
    EXPECT_EQ(storage->writes, writesBefore);
    EXPECT_EQ(signals, 0);
    EXPECT_TRUE(log.Contains(LogLevelError, L"PropertyHandler tried to change enforced property 'X'"))
        << log.Text();
}

TEST_F(PropertyHandlerTest, EnforcedSignalFollowsPolicies) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    std::vector<bool> states;
    auto connection = handler->ConnectEnforcedChanged(
        L"X",
        [&](const std::wstring& name, bool enforced) {
            EXPECT_EQ(name, L"X");
            states.push_back(enforced);
        },
        true);
    EXPECT_FALSE(handler->HasEnforcedDomains());
    Enforce(L"X", Int(9));
    EXPECT_TRUE(handler->HasEnforcedDomains());
    Enforce(L"X", Int(9));   // unchanged: no signal
    Enforce(L"X", Int(10));  // another enforced value
    EndPolicies();
    EXPECT_FALSE(handler->HasEnforcedDomains());
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, false}));
}

TEST_F(PropertyHandlerTest, PolicyChangesRaiseChangeSignalsAndEndingThemShowsTheStoredValue) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    ASSERT_TRUE(handler->SetProperty(L"X", Int(7), {}, 0, PropertyChangedBy::User));
    std::vector<int32_t> previous;
    std::vector<std::pair<SettingValue, PropertyChangedBy>> values;
    auto a = handler->ConnectIntChanged(
        L"X", [&](const std::wstring&, int32_t value) { previous.push_back(value); }, false);
    auto b = handler->ConnectChangedWithFlag(
        L"X",
        [&](const std::wstring&, const SettingValue& value, PropertyChangedBy by) {
            values.emplace_back(value, by);
        },
        false);
    Enforce(L"X", Int(9));
    EXPECT_EQ(handler->GetInt(L"X"), 9);
    EndPolicies();
    EXPECT_EQ(handler->GetInt(L"X"), 7);
    EXPECT_EQ(previous, (std::vector<int32_t>{7, 9}));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], std::make_pair(Int(9), PropertyChangedBy::Logic));
    EXPECT_EQ(values[1], std::make_pair(Int(7), PropertyChangedBy::Logic));
}

TEST_F(PropertyHandlerTest, FirstEnforcedDomainWins) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    handler->ReplaceEnforcedDomain(L"First", {{L"X", Int(1)}});
    handler->ReplaceEnforcedDomain(L"Second", {{L"X", Int(2)}, {L"Y", Int(3)}});
    EXPECT_EQ(handler->GetInt(L"X"), 1);
    EXPECT_EQ(handler->GetInt(L"Y"), 3);
    handler->ReplaceEnforcedDomain(L"First", {});
    EXPECT_EQ(handler->GetInt(L"X"), 2);
    EXPECT_TRUE(handler->HasEnforcedDomains());
}

// --- Change signals --------------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, TypedSignalsCarryThePreviousValueAndTheGeneralSignalTheNewOne) {
    handler->RegisterProperty(L"X", Int(0), IntFlags);
    ASSERT_TRUE(handler->SetProperty(L"X", Int(5), {}, 0, PropertyChangedBy::User));

    std::vector<std::pair<std::wstring, int32_t>> intCalls;
    std::vector<std::pair<SettingValue, PropertyChangedBy>> generalCalls;
    std::vector<int32_t> readsInsideSlot;
    auto a = handler->ConnectIntChanged(
        L"X",
        [&](const std::wstring& name, int32_t value) {
            intCalls.emplace_back(name, value);
            readsInsideSlot.push_back(handler->GetInt(L"X"));  // must not deadlock
        },
        false);
    auto b = handler->ConnectChangedWithFlag(
        L"X",
        [&](const std::wstring&, const SettingValue& value, PropertyChangedBy by) {
            generalCalls.emplace_back(value, by);
        },
        false);

    ASSERT_TRUE(handler->SetProperty(L"X", Int(6), {}, 0, PropertyChangedBy::User));
    ASSERT_TRUE(
        handler->SetProperty(L"X", Int(6), {}, 0, PropertyChangedBy::Logic));  // unchanged: still signals

    EXPECT_EQ(intCalls, (std::vector<std::pair<std::wstring, int32_t>>{{L"X", 5}, {L"X", 6}}));
    EXPECT_EQ(readsInsideSlot, (std::vector<int32_t>{6, 6}));
    ASSERT_EQ(generalCalls.size(), 2u);
    EXPECT_EQ(generalCalls[0], std::make_pair(Int(6), PropertyChangedBy::User));
    EXPECT_EQ(generalCalls[1], std::make_pair(Int(6), PropertyChangedBy::Logic));

    std::vector<int32_t> notified;
    auto c = handler->ConnectIntChanged(
        L"X", [&](const std::wstring&, int32_t value) { notified.push_back(value); }, true);
    EXPECT_EQ(notified, (std::vector<int32_t>{6}));
}

TEST_F(PropertyHandlerTest, EachKindRaisesItsOwnTypedSignal) {
    handler->RegisterProperty(L"B", SettingValue(false), BoolFlags);
    handler->RegisterProperty(L"S", Text(L"old"), StringFlags);
    std::vector<bool> bools;
    std::vector<std::wstring> texts;
    int intCalls = 0;
    auto a = handler->ConnectBoolChanged(
        L"B", [&](const std::wstring&, bool value) { bools.push_back(value); }, true);
    auto b = handler->ConnectStringChanged(
        L"S", [&](const std::wstring&, const std::wstring& value) { texts.push_back(value); }, true);
    auto c = handler->ConnectIntChanged(
        L"B", [&](const std::wstring&, int32_t) { ++intCalls; }, false);
    handler->SetProperty(L"B", SettingValue(true), {}, 0, PropertyChangedBy::User);
    handler->SetProperty(L"S", Text(L"new"), {}, 0, PropertyChangedBy::User);
    EXPECT_EQ(bools, (std::vector<bool>{false, false}));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"old", L"old"}));
    EXPECT_EQ(intCalls, 0);
}

TEST_F(PropertyHandlerTest, ChangedWithFlagAcceptsEverySlotForm) {
    handler->RegisterProperty(L"X", Int(1), IntFlags);
    std::vector<std::wstring> calls;
    auto a = handler->ConnectChangedWithFlag(
        L"X",
        flsettings::PropertyChangedWithFlagSlot(
            [&](const std::wstring&, const SettingValue& v, PropertyChangedBy by) {
                calls.push_back(L"full " + std::to_wstring(std::get<int32_t>(v)) + L" " +
                                std::to_wstring(static_cast<int>(by)));
            }),
        true);
    auto b = handler->ConnectChangedWithFlag(
        L"X", flsettings::PropertyValueChangedSlot([&](const std::wstring& name, const SettingValue& v) {
            calls.push_back(L"value " + name + L" " + std::to_wstring(std::get<int32_t>(v)));
        }),
        false);
    auto c =
        handler->ConnectChangedWithFlag(L"X", flsettings::PropertyChangedBySlot([&](PropertyChangedBy by) {
                                            calls.push_back(L"by " + std::to_wstring(static_cast<int>(by)));
                                        }),
                                        false);
    auto d = handler->ConnectChangedWithFlag(
        L"X", flsettings::PropertyChangedNotifySlot([&] { calls.push_back(L"none"); }), true);
    handler->SetProperty(L"X", Int(2), {}, 0, PropertyChangedBy::User);
    EXPECT_EQ(calls,
              (std::vector<std::wstring>{L"full 1 1", L"none", L"full 2 0", L"value X 2", L"by 0", L"none"}));

    d.disconnect();
    calls.clear();
    handler->SetProperty(L"X", Int(3), {}, 0, PropertyChangedBy::Logic);
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"full 3 1", L"value X 3", L"by 1"}));
}

TEST_F(PropertyHandlerTest, DroppingTheConnectionKeepsTheSlot) {
    handler->RegisterProperty(L"X", Int(1), IntFlags);
    int calls = 0;
    (void)handler->ConnectIntChanged(
        L"X", [&](const std::wstring&, int32_t) { ++calls; }, false);
    handler->SetProperty(L"X", Int(2), {}, 0, PropertyChangedBy::User);
    EXPECT_EQ(calls, 1);
}

TEST_F(PropertyHandlerTest, TriggerValueOfEachKindAndUnknownKindThrows) {
    handler->RegisterProperty(L"X", Int(4), IntFlags);
    EXPECT_EQ(handler->GetTriggerValue(PropertyHandler::SignalKind::Value, L"X"), Int(4));
    EXPECT_EQ(handler->GetTriggerValue(PropertyHandler::SignalKind::Int, L"X"), Int(4));
    EXPECT_EQ(handler->GetTriggerValue(PropertyHandler::SignalKind::Bool, L"X"), SettingValue(false));
    EXPECT_EQ(handler->GetTriggerValue(PropertyHandler::SignalKind::String, L"X"), Text(L""));
    EXPECT_EQ(handler->GetTriggerValue(PropertyHandler::SignalKind::Enforced, L"X"), SettingValue(false));
    try {
        handler->GetTriggerValue(static_cast<PropertyHandler::SignalKind>(17), L"X");
        FAIL() << "no exception";
    } catch (const flstd::CException& e) {
        EXPECT_STREQ(e.what(), "Unknown function to trigger");
    }
}

// --- Interception ----------------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, InterceptionDecidesTheWrite) {
    enum class Interceptor { StoresOneAndAccepts, Refuses, None };
    struct Row {
        Interceptor interceptor;
        int32_t storedAfter;
        int intSignals;
        bool answer;
    };
    const Row rows[] = {
        {Interceptor::StoresOneAndAccepts, 1, 1, true},
        {Interceptor::Refuses, 5, 0, false},
        {Interceptor::None, 0, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.interceptor));
        auto rowStorage = std::make_shared<fltest::MemoryStorage>();
        PropertyHandler rowHandler(rowStorage, 0, false);
        rowHandler.RegisterProperty(L"X", Int(-1), IntFlags);
        ASSERT_TRUE(rowHandler.SetProperty(L"X", Int(5), {}, 0, PropertyChangedBy::User));

        boost::signals2::connection interception;
        if (row.interceptor == Interceptor::StoresOneAndAccepts) {
            interception =
                rowHandler.ConnectChanged(L"X", [](const std::wstring& name, const SettingValue& value,
                                                   const flsettings::PropertyStoreAction& store) {
                    EXPECT_EQ(name, L"X");
                    EXPECT_EQ(value, Int(0));
                    store(Int(1));
                    return true;
                });
        } else if (row.interceptor == Interceptor::Refuses) {
            interception =
                rowHandler.ConnectChanged(L"X", [](const std::wstring&, const SettingValue&,
                                                   const flsettings::PropertyStoreAction&) { return false; });
        }
        int intSignals = 0;
        auto counter = rowHandler.ConnectIntChanged(
            L"X", [&](const std::wstring&, int32_t) { ++intSignals; }, false);

        EXPECT_EQ(rowHandler.SetProperty(L"X", Int(0), {}, 0, PropertyChangedBy::User), row.answer);
        EXPECT_EQ(rowHandler.GetValue(L"X"), Int(row.storedAfter));
        EXPECT_EQ(rowStorage->Stored(L"X"), Int(row.storedAfter));
        EXPECT_EQ(intSignals, row.intSignals);
    }
}

TEST_F(PropertyHandlerTest, StoreActionKeptBeyondTheHandlerDoesNothing) {
    flsettings::PropertyStoreAction kept;
    {
        PropertyHandler local(nullptr, 0, false);
        auto c = local.ConnectChanged(L"X", [&](const std::wstring&, const SettingValue&,
                                                const flsettings::PropertyStoreAction& store) {
            kept = store;
            return true;
        });
        local.SetProperty(L"X", Int(1), {}, 0, PropertyChangedBy::User);
    }
    ASSERT_TRUE(kept);
    kept(Int(2));  // must not touch the destroyed handler
}

// --- Placeholders and registration -----------------------------------------------------------------------

TEST_F(PropertyHandlerTest, ConnectionsMadeBeforeRegistrationSurviveIt) {
    std::vector<int32_t> previous;
    auto connection = handler->ConnectIntChanged(
        L"Y", [&](const std::wstring&, int32_t value) { previous.push_back(value); }, false);
    EXPECT_FALSE(handler->IsRegistered(L"Y"));
    handler->RegisterProperty(L"Y", Int(0), IntFlags);
    EXPECT_TRUE(handler->IsRegistered(L"Y"));
    handler->SetProperty(L"Y", Int(4), {}, 0, PropertyChangedBy::User);

    handler->RegisterProperty(L"Y", Int(3), IntFlags | 0x8);
    EXPECT_EQ(handler->GetPropertyFlags(L"Y"), IntFlags | 0x8);
    handler->SetProperty(L"Y", Int(8), {}, 0, PropertyChangedBy::User);
    EXPECT_EQ(previous, (std::vector<int32_t>{0, 4}));

    handler->SetProperty(L"Y", SettingValue{}, {}, 0, PropertyChangedBy::User);  // removes the stored value
    EXPECT_EQ(handler->GetValue(L"Y"), Int(3));
    EXPECT_FALSE(storage->Stored(L"Y").has_value());
}

TEST_F(PropertyHandlerTest, ReadingAnUnknownNameLeavesAnUnregisteredPlaceholder) {
    EXPECT_EQ(handler->GetInt(L"Later"), 0);
    auto record = handler->FindOrCreateProperty(L"Later");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->IsRegistered());
    handler->RegisterProperty(L"Later", Int(2), IntFlags);
    EXPECT_EQ(handler->FindOrCreateProperty(L"Later"), record);
    EXPECT_TRUE(record->IsRegistered());
}

TEST_F(PropertyHandlerTest, ForEachPropertyVisitsRegisteredNamesInOrder) {
    handler->RegisterProperty(L"b", Int(2), IntFlags);
    handler->RegisterProperty(L"a", Text(L"x"), StringFlags | 0x8);
    handler->RegisterProperty(L"c", SettingValue(true), BoolFlags);
    (void)handler->ConnectIntChanged(
        L"placeholder", [](const std::wstring&, int32_t) {}, false);
    handler->SetProperty(L"b", Int(7), {}, 0, PropertyChangedBy::User);
    Enforce(L"c", SettingValue(false));

    for (const bool lockEach : {false, true}) {
        std::vector<std::tuple<std::wstring, flsettings::PropertyFlags, SettingValue>> visited;
        handler->ForEachProperty([&](const std::wstring& name, flsettings::PropertyFlags flags,
                                     const SettingValue& value) { visited.emplace_back(name, flags, value); },
                                 lockEach);
        ASSERT_EQ(visited.size(), 3u);
        EXPECT_EQ(visited[0], std::make_tuple(std::wstring(L"a"), StringFlags | 0x8, Text(L"x")));
        EXPECT_EQ(visited[1], std::make_tuple(std::wstring(L"b"), IntFlags, Int(7)));
        EXPECT_EQ(visited[2], std::make_tuple(std::wstring(L"c"), BoolFlags, SettingValue(false)));
    }
}

TEST_F(PropertyHandlerTest, VisitorMayWriteThePropertyItHoldsTheLockOf) {
    handler->RegisterProperty(L"X", Int(1), IntFlags);
    handler->ForEachProperty(
        [&](const std::wstring& name, flsettings::PropertyFlags, const SettingValue&) {
            handler->SetProperty(name, Int(2), {}, 0, PropertyChangedBy::Logic);
        },
        true);
    EXPECT_EQ(handler->GetInt(L"X"), 2);
}

TEST_F(PropertyHandlerTest, DomainsBesidesTheDefaults) {
    auto names = [&] {
        std::vector<std::wstring> result;
        for (const auto& domain : handler->FindNonDefaultDomains()) result.push_back(domain->GetName());
        return result;
    };
    EXPECT_EQ(names(), (std::vector<std::wstring>{flsettings::PersistentDomainName}));
    EXPECT_FALSE(handler->HasEnforcedDomains());
    Enforce(L"X", Int(1));
    EXPECT_EQ(names(),
              (std::vector<std::wstring>{flsettings::PersistentDomainName, flsettings::PolicyDomainName}));
    EXPECT_TRUE(handler->HasEnforcedDomains());
}

// --- Storage ---------------------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, WritesGoThroughTheStorageWithTheRegisteredFlags) {
    constexpr flsettings::PropertyFlags SecretFlags = 0x8800000000 | 0x4;
    handler->RegisterProperty(L"Secret", Text(L""), SecretFlags);
    ASSERT_TRUE(handler->SetValueThroughStorage(L"Secret", Text(L"hidden"), 0, PropertyChangedBy::User));
    EXPECT_EQ(storage->Stored(L"Secret"), Text(L"hidden"));
    EXPECT_EQ(storage->lastWriteFlags, SecretFlags);
}

TEST_F(PropertyHandlerTest, StorageDataIsWhatTheStorageKeeps) {
    handler->RegisterProperty(L"X", Int(0), IntFlags);
    ASSERT_TRUE(handler->SetProperty(L"X", Int(1), Int(100), 0, PropertyChangedBy::User));
    EXPECT_EQ(handler->GetInt(L"X"), 1);
    EXPECT_EQ(storage->Stored(L"X"), Int(100));
}

TEST_F(PropertyHandlerTest, FailedStorageWriteIsReportedButTakesEffectInTheProcess) {
    handler->RegisterProperty(L"X", Int(0), IntFlags);
    storage->failWrites = true;
    int signals = 0;
    auto c = handler->ConnectIntChanged(
        L"X", [&](const std::wstring&, int32_t) { ++signals; }, false);
    EXPECT_FALSE(handler->SetProperty(L"X", Int(1), {}, 0, PropertyChangedBy::User));
    EXPECT_EQ(handler->GetInt(L"X"), 1);
    EXPECT_EQ(signals, 1);
}

TEST_F(PropertyHandlerTest, LoadFromStorageKeepsUnregisteredNamesAndSignalsChanges) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    handler->RegisterProperty(L"Wrong", Int(1), IntFlags);
    auto other = std::make_shared<fltest::MemoryStorage>();
    other->kind = 1;
    other->Put(L"X", Int(7));
    other->Put(L"Unknown\\Nested", Text(L"kept"));
    other->Put(L"Wrong", Text(L"not an int"));

    std::vector<std::pair<std::wstring, int32_t>> intCalls;
    auto a = handler->ConnectIntChanged(
        L"X", [&](const std::wstring& name, int32_t value) { intCalls.emplace_back(name, value); }, false);
    auto b = handler->ConnectIntChanged(
        L"Wrong", [&](const std::wstring& name, int32_t value) { intCalls.emplace_back(name, value); },
        false);

    ASSERT_TRUE(handler->LoadFromStorage(other, 0x42));
    EXPECT_EQ(handler->GetPersistentStorage(), other);
    EXPECT_EQ(handler->GetPersistentStorage()->GetKind(), 1);
    EXPECT_EQ(handler->GetInt(L"X"), 7);
    EXPECT_EQ(handler->GetInt(L"Wrong"), 1);
    EXPECT_EQ(handler->GetValue(L"Unknown\\Nested"), Text(L"kept"));
    EXPECT_FALSE(handler->IsRegistered(L"Unknown\\Nested"));
    EXPECT_EQ(intCalls, (std::vector<std::pair<std::wstring, int32_t>>{{L"X", 5}}));

    // Writes now go to the loaded storage.
    handler->SetProperty(L"X", Int(8), {}, 0, PropertyChangedBy::User);
    EXPECT_EQ(other->Stored(L"X"), Int(8));
    EXPECT_FALSE(storage->Stored(L"X").has_value());
}

TEST_F(PropertyHandlerTest, UnreadableStorageLeavesEverythingAsItWas) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    handler->SetProperty(L"X", Int(6), {}, 0, PropertyChangedBy::User);
    auto broken = std::make_shared<fltest::MemoryStorage>();
    broken->failReads = true;
    fltest::LogCapture log;
    EXPECT_FALSE(handler->LoadFromStorage(broken, 0));
    EXPECT_EQ(handler->GetPersistentStorage(), storage);
    EXPECT_EQ(handler->GetInt(L"X"), 6);
    EXPECT_TRUE(log.Contains(LogLevelError, L"SettingsDomainPersistent: the storage cannot be read"))
        << log.Text();
}

TEST_F(PropertyHandlerTest, PersistentOperationSynchronisesAndTakesInOtherWrites) {
    handler->RegisterProperty(L"X", Int(5), IntFlags);
    ASSERT_TRUE(handler->LoadFromStorage(storage, 0));
    std::vector<int32_t> previous;
    auto c = handler->ConnectIntChanged(
        L"X", [&](const std::wstring&, int32_t value) { previous.push_back(value); }, false);
    storage->Put(L"X", Int(11));  // another process's write, seen by the storage
    EXPECT_TRUE(handler->CallPersistentOperation(0));
    EXPECT_EQ(storage->synchronizations, 1);
    EXPECT_EQ(handler->GetInt(L"X"), 11);
    EXPECT_EQ(previous, (std::vector<int32_t>{5}));

    storage->failSynchronize = true;
    fltest::LogCapture log;
    EXPECT_FALSE(handler->CallPersistentOperation(0));
    EXPECT_TRUE(log.Contains(LogLevelError, L"SettingsDomainPersistent: synchronising failed")) << log.Text();

    PropertyHandler withoutStorage(nullptr, 0, true);
    EXPECT_TRUE(withoutStorage.IsRoot());
    EXPECT_TRUE(withoutStorage.CallPersistentOperation(0));
    EXPECT_TRUE(withoutStorage.SetProperty(L"X", Int(1), {}, 0, PropertyChangedBy::User));
    EXPECT_EQ(withoutStorage.GetValue(L"X"), Int(1));
}

// --- Threads ---------------------------------------------------------------------------------------------

TEST_F(PropertyHandlerTest, ConcurrentWritersAndSlotsThatWriteOtherPropertiesDoNotDeadlock) {
    handler->RegisterProperty(L"A", Int(0), IntFlags);
    handler->RegisterProperty(L"B", Int(0), IntFlags);
    // Each property's slot writes the other one's mirror, so two threads cross over.
    handler->RegisterProperty(L"MirrorA", Int(0), IntFlags);
    handler->RegisterProperty(L"MirrorB", Int(0), IntFlags);
    auto a = handler->ConnectIntChanged(
        L"A",
        [&](const std::wstring&, int32_t) {
            handler->SetProperty(L"MirrorB", Int(handler->GetInt(L"B")), {}, 0, PropertyChangedBy::Logic);
        },
        false);
    auto b = handler->ConnectIntChanged(
        L"B",
        [&](const std::wstring&, int32_t) {
            handler->SetProperty(L"MirrorA", Int(handler->GetInt(L"A")), {}, 0, PropertyChangedBy::Logic);
        },
        false);
    std::atomic<bool> stop{false};
    std::thread policy([&] {
        for (int i = 0; i < 50 && !stop; ++i) {
            Enforce(L"Other", Int(i));
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 2; ++t) {
        writers.emplace_back([&, t] {
            const std::wstring name = t == 0 ? L"A" : L"B";
            for (int i = 1; i <= 200; ++i) handler->SetProperty(name, Int(i), {}, 0, PropertyChangedBy::User);
        });
    }
    for (auto& writer : writers) writer.join();
    stop = true;
    policy.join();
    EXPECT_EQ(handler->GetInt(L"A"), 200);
    EXPECT_EQ(handler->GetInt(L"B"), 200);
}

}  // namespace
