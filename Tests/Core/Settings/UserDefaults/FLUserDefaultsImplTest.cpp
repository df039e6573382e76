#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsEnforcedHandler.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Support/LogCapture.h"
#include "UserDefaultsFixture.h"

namespace {

using flsettings::FLUserDefaultsImpl;
using flsettings::FLUserDefaultsResolver;
using flsettings::SettingValue;
namespace Flag = flsettings::PropertyFlag;

// Every value the observer was called with, in order.
struct Recorder {
    std::vector<std::optional<SettingValue>> values;
    FLUserDefaultsImpl::Observer Observer() {
        return [this](const std::wstring&, const std::optional<SettingValue>& value) {
            values.push_back(value);
        };
    }
};

class FLUserDefaultsImplTest : public fltest::UserDefaultsFixture {};

TEST_F(FLUserDefaultsImplTest, UnknownKeyReadsAbsentAndRefusesWrites) {
    fltest::LogCapture log;
    EXPECT_FALSE(defaults->boolForKey(L"Test\\Unknown"));
    EXPECT_EQ(defaults->integerForKey(L"Test\\Unknown"), 0);
    EXPECT_EQ(defaults->unsignedIntegerForKey(L"Test\\Unknown"), 0u);
    EXPECT_EQ(defaults->objectForKey(L"Test\\Unknown"), std::nullopt);
    EXPECT_EQ(defaults->stringForKey(L"Test\\Unknown"), std::nullopt);
    EXPECT_EQ(defaults->dataForKey(L"Test\\Unknown"), std::nullopt);
    EXPECT_EQ(defaults->arrayForKey(L"Test\\Unknown"), std::nullopt);

    EXPECT_FALSE(defaults->setInteger(5, L"Test\\Unknown"));
    EXPECT_FALSE(defaults->setObject(SettingValue(std::wstring(L"x")), L"Test\\Unknown"));
    EXPECT_TRUE(log.Contains(300,
                             L"FLUserDefaultsImpl: refused to write 'Test\\Unknown': no settings resolver "
                             L"knows the key"));
    // Nothing went into any settings object.
    EXPECT_TRUE(first->GetValue(L"Test\\Unknown").IsUndefined());
    EXPECT_TRUE(second->GetValue(L"Test\\Unknown").IsUndefined());
    EXPECT_FALSE(first->IsRegistered(L"Test\\Unknown"));
}

TEST_F(FLUserDefaultsImplTest, RegisteredDefaultShowsThroughAndRemovalRestoresIt) {
    first->RegisterProperty(L"MultiMedia\\TestQuality", SettingValue(int32_t{7}), Flag::KindInt32);
    EXPECT_EQ(defaults->integerForKey(L"MultiMedia\\TestQuality"), 7);

    EXPECT_TRUE(defaults->setInteger(3, L"MultiMedia\\TestQuality"));
    EXPECT_EQ(defaults->integerForKey(L"MultiMedia\\TestQuality"), 3);
    EXPECT_EQ(first->GetInt(L"MultiMedia\\TestQuality"), 3);

    EXPECT_TRUE(defaults->setObject(std::nullopt, L"MultiMedia\\TestQuality"));
    EXPECT_EQ(defaults->integerForKey(L"MultiMedia\\TestQuality"), 7);
    EXPECT_EQ(defaults->objectForKey(L"MultiMedia\\TestQuality"), SettingValue(int32_t{7}));
}

TEST_F(FLUserDefaultsImplTest, FirstResolverThatKnowsTheKeyAnswers) {
    second->RegisterProperty(L"Test\\OnlySecond", SettingValue(std::wstring(L"second")), Flag::KindString);
    first->RegisterProperty(L"Test\\Both", SettingValue(std::wstring(L"first")), Flag::KindString);
    second->RegisterProperty(L"Test\\Both", SettingValue(std::wstring(L"second")), Flag::KindString);
    // A value that was only read in the first object (a placeholder) does not make it answer.
    (void)first->GetValue(L"Test\\OnlySecond");

    EXPECT_EQ(defaults->stringForKey(L"Test\\OnlySecond"), L"second");
    EXPECT_EQ(defaults->stringForKey(L"Test\\Both"), L"first");

    EXPECT_TRUE(defaults->setObject(SettingValue(std::wstring(L"new")), L"Test\\Both"));
    EXPECT_EQ(first->GetString(L"Test\\Both"), L"new");
    EXPECT_EQ(second->GetString(L"Test\\Both"), L"second");

    // An empty settings pointer is accepted and knows nothing.
    defaults->addSettingsResolver(FLUserDefaultsResolver::userDefaultsResolverWithSettings(nullptr));
    EXPECT_EQ(defaults->stringForKey(L"Test\\OnlySecond"), L"second");
    EXPECT_FALSE(FLUserDefaultsResolver(nullptr).knowsKey(L"Test\\Both"));
}

TEST_F(FLUserDefaultsImplTest, ObserverWithInitialIsCalledAtOnceAndOncePerChange) {
    first->RegisterProperty(L"Test\\Observed", SettingValue(int32_t{1}), Flag::KindInt32);
    Recorder withInitial;
    Recorder withoutInitial;
    auto a = defaults->observe(L"Test\\Observed", withInitial.Observer(), true);
    auto b = defaults->observe(L"Test\\Observed", withoutInitial.Observer(), false);
    EXPECT_EQ(withInitial.values, (std::vector<std::optional<SettingValue>>{SettingValue(int32_t{1})}));
    EXPECT_TRUE(withoutInitial.values.empty());

    defaults->setInteger(2, L"Test\\Observed");
    first->SetValueByLogic(L"Test\\Observed", SettingValue(int32_t{3}));
    defaults->setObject(std::nullopt, L"Test\\Observed");
    const std::vector<std::optional<SettingValue>> changes = {
        SettingValue(int32_t{2}), SettingValue(int32_t{3}), SettingValue(int32_t{1})};
    EXPECT_EQ(withoutInitial.values, changes);
    ASSERT_EQ(withInitial.values.size(), 4u);
    EXPECT_EQ(
        std::vector<std::optional<SettingValue>>(withInitial.values.begin() + 1, withInitial.values.end()),
        changes);

    // A disconnected observer hears nothing more; the other one still does.
    a.disconnect();
    defaults->setInteger(9, L"Test\\Observed");
    EXPECT_EQ(withInitial.values.size(), 4u);
    EXPECT_EQ(withoutInitial.values.back(), SettingValue(int32_t{9}));
}

TEST_F(FLUserDefaultsImplTest, ObserversHearOnlyTheAnsweringSettingsAndLateRegistration) {
    Recorder recorder;
    // Observed before any object registers the key: it reads absent at first.
    auto connection = defaults->observe(L"Test\\Late", recorder.Observer(), true);
    ASSERT_EQ(recorder.values, (std::vector<std::optional<SettingValue>>{std::nullopt}));

    second->RegisterProperty(L"Test\\Late", SettingValue(false), Flag::KindBool);
    second->SetValueByLogic(L"Test\\Late", SettingValue(true));
    EXPECT_EQ(recorder.values.back(), SettingValue(true));

    // Once the first object registers the key it answers, and the second one's changes are not reported.
    first->RegisterProperty(L"Test\\Late", SettingValue(false), Flag::KindBool);
    const size_t before = recorder.values.size();
    second->SetValueByLogic(L"Test\\Late", SettingValue(false));
    EXPECT_EQ(recorder.values.size(), before);
    first->SetValueByLogic(L"Test\\Late", SettingValue(true));
    EXPECT_EQ(recorder.values.size(), before + 1);
}

TEST_F(FLUserDefaultsImplTest, ChangesWaitForRegisterSettingsObservers) {
    auto bridge = FLUserDefaultsImpl::Create();
    bridge->addSettingsResolver(FLUserDefaultsResolver::userDefaultsResolverWithSettings(first));
    first->RegisterProperty(L"Test\\Started", SettingValue(int32_t{0}), Flag::KindInt32);
    Recorder recorder;
    auto connection = bridge->observe(L"Test\\Started", recorder.Observer(), false);
    bridge->setInteger(1, L"Test\\Started");
    EXPECT_TRUE(recorder.values.empty());

    bridge->registerSettingsObservers();
    bridge->setInteger(2, L"Test\\Started");
    EXPECT_EQ(recorder.values, (std::vector<std::optional<SettingValue>>{SettingValue(int32_t{2})}));
}

TEST_F(FLUserDefaultsImplTest, ChangesFromAnotherThreadArriveOnThatThread) {
    first->RegisterProperty(L"Test\\Threaded", SettingValue(int32_t{0}), Flag::KindInt32);
    std::thread::id calledOn;
    auto connection = defaults->observe(
        L"Test\\Threaded",
        [&](const std::wstring&, const std::optional<SettingValue>&) {
            calledOn = std::this_thread::get_id();
        },
        false);
    std::thread::id writer;
    std::thread thread([&] {
        writer = std::this_thread::get_id();
        defaults->setInteger(4, L"Test\\Threaded");
    });
    thread.join();
    EXPECT_EQ(calledOn, writer);
}

struct WriteRow {
    const char* name;
    flsettings::PropertyFlags kind;
    SettingValue defaultValue;
    // Writes through the bridge and answers its result.
    bool (*write)(FLUserDefaultsImpl&, const std::wstring&);
    std::optional<SettingValue> stored;  // nothing: refused, the default stays
};

TEST_F(FLUserDefaultsImplTest, WritesTakeTheRegisteredKind) {
    const std::vector<WriteRow> rows = {
        {"integer into int32", Flag::KindInt32, SettingValue(int32_t{0}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setInteger(-5, k); },
         SettingValue(int32_t{-5})},
        {"integer above int32", Flag::KindInt32, SettingValue(int32_t{0}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setInteger(int64_t{1} << 40, k); },
         std::nullopt},
        {"unsigned into int32 keeps its bits", Flag::KindInt32, SettingValue(int32_t{0}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setUnsignedInteger(0xFFFFFFFFu, k); },
         SettingValue(int32_t{-1})},
        {"unsigned above int64", Flag::KindInt64, SettingValue(int64_t{0}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setUnsignedInteger(UINT64_MAX, k); },
         std::nullopt},
        {"integer into int64", Flag::KindInt64, SettingValue(int64_t{0}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setInteger(int64_t{1} << 40, k); },
         SettingValue(int64_t{1} << 40)},
        {"bool into bool", Flag::KindBool, SettingValue(false),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setBool(true, k); }, SettingValue(true)},
        {"integer into bool", Flag::KindBool, SettingValue(false),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setInteger(2, k); }, SettingValue(true)},
        {"bool into int32", Flag::KindInt32, SettingValue(int32_t{5}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setBool(false, k); },
         SettingValue(int32_t{0})},
        {"text into int32", Flag::KindInt32, SettingValue(int32_t{5}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) {
             return d.setObject(SettingValue(std::wstring(L"7")), k);
         },
         std::nullopt},
        {"bool into text", Flag::KindString, SettingValue(std::wstring(L"d")),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setBool(true, k); }, std::nullopt},
        {"kind from the default without kind bits", 0, SettingValue(int64_t{0}),
         [](FLUserDefaultsImpl& d, const std::wstring& k) { return d.setInteger(3, k); },
         SettingValue(int64_t{3})},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const WriteRow& row = rows[i];
        SCOPED_TRACE(row.name);
        const std::wstring key = L"Test\\Write" + std::to_wstring(i);
        first->RegisterProperty(key, row.defaultValue, row.kind);
        fltest::LogCapture log;
        EXPECT_EQ(row.write(*defaults, key), row.stored.has_value());
        EXPECT_EQ(first->GetValue(key), row.stored.value_or(row.defaultValue));
        if (!row.stored) {
            EXPECT_TRUE(log.Contains(300, L"FLUserDefaultsImpl: refused to write '" + key +
                                              L"': the value does not fit the setting's kind"));
        }
    }
}

struct ReadRow {
    const char* name;
    SettingValue value;
    bool asBool;
    int64_t asInteger;
    std::optional<std::wstring> asString;
};

TEST_F(FLUserDefaultsImplTest, ReadsConvertLikeUserDefaults) {
    const std::vector<ReadRow> rows = {
        {"bool", SettingValue(true), true, 1, std::nullopt},
        {"int32", SettingValue(int32_t{-3}), true, -3, L"-3"},
        {"int64", SettingValue(int64_t{1} << 40), true, int64_t{1} << 40, L"1099511627776"},
        {"zero", SettingValue(int32_t{0}), false, 0, L"0"},
        {"double", SettingValue(2.75), true, 2, std::nullopt},
        {"huge double", SettingValue(1e300), true, INT64_MAX, std::nullopt},
        {"text YES", SettingValue(std::wstring(L"yes")), true, 0, L"yes"},
        {"text number", SettingValue(std::wstring(L"12")), true, 12, L"12"},
        {"text other", SettingValue(std::wstring(L"12a")), false, 0, L"12a"},
        {"bytes", SettingValue(flstd::ByteArrayTuple{}), false, 0, std::nullopt},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReadRow& row = rows[i];
        SCOPED_TRACE(row.name);
        const std::wstring key = L"Test\\Read" + std::to_wstring(i);
        first->RegisterProperty(key, row.value, 0);
        EXPECT_EQ(defaults->boolForKey(key), row.asBool);
        EXPECT_EQ(defaults->integerForKey(key), row.asInteger);
        EXPECT_EQ(defaults->stringForKey(key), row.asString);
    }

    first->RegisterProperty(L"Test\\Unsigned", SettingValue(int32_t{-1}), Flag::KindInt32);
    EXPECT_EQ(defaults->unsignedIntegerForKey(L"Test\\Unsigned"), UINT64_MAX);

    first->RegisterProperty(L"Test\\List", SettingValue(std::vector<std::wstring>{L"a", L"b"}),
                            Flag::KindString | Flag::KindVector);
    EXPECT_EQ(
        defaults->arrayForKey(L"Test\\List"),
        (std::vector<SettingValue>{SettingValue(std::wstring(L"a")), SettingValue(std::wstring(L"b"))}));
    EXPECT_EQ(defaults->arrayForKey(L"Test\\Read0"), std::nullopt);
}

TEST_F(FLUserDefaultsImplTest, EnforcedStateAndItsObserverFollowAPolicy) {
    first->RegisterProperty(L"TestBridgeFlag", SettingValue(false), Flag::KindBool);
    const auto enforced = defaults->enforced();
    EXPECT_FALSE(enforced->isEnforcedForKey(L"TestBridgeFlag"));
    EXPECT_FALSE(enforced->isEnforcedForKey(L"Test\\Unknown"));

    std::vector<bool> states;
    auto connection = enforced->observe(
        L"TestBridgeFlag", [&](const std::wstring&, bool state) { states.push_back(state); }, true);
    EXPECT_EQ(states, std::vector<bool>{false});

    ASSERT_EQ(ApplyPolicy(R"({"TestBridgeFlag": true})"), 1u);
    EXPECT_TRUE(enforced->isEnforcedForKey(L"TestBridgeFlag"));
    EXPECT_TRUE(defaults->boolForKey(L"TestBridgeFlag"));
    EXPECT_EQ(states, (std::vector<bool>{false, true}));

    // The enforced key keeps its value against writes through the bridge.
    EXPECT_FALSE(defaults->setBool(false, L"TestBridgeFlag"));
    EXPECT_TRUE(defaults->boolForKey(L"TestBridgeFlag"));

    ASSERT_EQ(ApplyPolicy("{}"), 0u);
    EXPECT_FALSE(enforced->isEnforcedForKey(L"TestBridgeFlag"));
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));

    connection.disconnect();
    ApplyPolicy(R"({"TestBridgeFlag": true})");
    EXPECT_EQ(states.size(), 3u);
}

TEST_F(FLUserDefaultsImplTest, ValueObserversHearAPolicyChange) {
    first->RegisterProperty(L"TestBridgeLevel", SettingValue(int32_t{1}), Flag::KindInt32);
    Recorder recorder;
    auto connection = defaults->observe(L"TestBridgeLevel", recorder.Observer(), false);
    ASSERT_EQ(ApplyPolicy(R"({"TestBridgeLevel": 5})"), 1u);
    EXPECT_EQ(recorder.values, (std::vector<std::optional<SettingValue>>{SettingValue(int32_t{5})}));
}

TEST_F(FLUserDefaultsImplTest, ProcessWideBridgeIsMadeOnceAndDroppedByReset) {
    const auto bridge = flsettings::flUserDefaults();
    EXPECT_EQ(flsettings::flUserDefaults(), bridge);

    first->RegisterProperty(L"Test\\Global", SettingValue(int32_t{0}), Flag::KindInt32);
    bridge->addSettingsResolver(FLUserDefaultsResolver::userDefaultsResolverWithSettings(first));
    bridge->registerSettingsObservers();
    Recorder recorder;
    auto connection = bridge->observe(L"Test\\Global", recorder.Observer(), false);
    bridge->setInteger(1, L"Test\\Global");
    ASSERT_EQ(recorder.values.size(), 1u);

    flsettings::resetFLUserDefaults();
    // The old object lost its resolvers and observers; a new one is made on the next use.
    first->SetValueByLogic(L"Test\\Global", SettingValue(int32_t{2}));
    EXPECT_EQ(recorder.values.size(), 1u);
    EXPECT_FALSE(connection.connected());
    EXPECT_EQ(bridge->objectForKey(L"Test\\Global"), std::nullopt);
    EXPECT_NE(flsettings::flUserDefaults(), bridge);
}

TEST_F(FLUserDefaultsImplTest, SettingsOutliveNoBridgeConnection) {
    first->RegisterProperty(L"Test\\Lifetime", SettingValue(int32_t{0}), Flag::KindInt32);
    Recorder recorder;
    auto connection = defaults->observe(L"Test\\Lifetime", recorder.Observer(), false);
    defaults.reset();
    // The bridge is gone: a later write reaches no observer and nothing dangles.
    first->SetValueByLogic(L"Test\\Lifetime", SettingValue(int32_t{1}));
    EXPECT_TRUE(recorder.values.empty());
}

}  // namespace
