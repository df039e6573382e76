#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/MID/CreatePlatformMID.h"
#include "Core/Settings/MID/MACAddressSelectionOSX.h"
#include "Core/Settings/MID/MIDFixture.h"
#include "Core/Settings/MID/MIDHandlingOSX.h"
#include "Core/Settings/MID/MIDHandlingV1OSX.h"
#include "Core/Settings/MID/MIDHandlingV2OSX.h"
#include "Core/Settings/MID/MIDHashes.h"
#include "Core/Settings/MID/MIDPrefixTransformer.h"
#include "Core/Settings/MID/MIDSystemInformationOSX.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Support/LogCapture.h"

namespace {

namespace K = flnetwork::MachineSettingsKeys;

class MIDHandlingTest : public fltest::MIDFixture {
protected:
    struct Texts {
        std::wstring v0, v1, v2;
    };
    // The three identifiers over a fresh address selection with the given settings.
    static Texts Compose(const std::shared_ptr<flsettings::ISettings>& settings) {
        auto selection = std::make_shared<flnetwork::MACAddressSelectionOSX>(settings);
        auto information = std::make_shared<flmid::MIDSystemInformationOSX>();
        return {flnetwork::MIDHandlingOSX(selection, information).ComposeMacIdentifier(),
                flnetwork::MIDHandlingV1OSX(selection, information).ComposeMacIdentifier(),
                flnetwork::MIDHandlingV2OSX(selection, information).ComposeMacIdentifier()};
    }
    static std::wstring Hashes() { return GetMIDBrandHash() + GetMIDProductHash(); }
};

TEST_F(MIDHandlingTest, NothingKnownGivesZeroAddressAndStandInSerial) {
    fltest::LogCapture log;
    const auto settings = NewSettings();
    const Texts texts = Compose(settings);
    EXPECT_EQ(texts.v0, L"0x000000000000_12345678_MacVersion");
    EXPECT_EQ(texts.v1, L"o000000000000~~~~12345678<" + Hashes());
    EXPECT_TRUE(log.Contains(300, L"MACAddressSelectionOSX::Init: No previous MAC address found"));
    EXPECT_TRUE(settings->GetStringVector(K::LastMACUsed).empty());
}

TEST_F(MIDHandlingTest, StoredAddressStandsInForAMissingInterface) {
    const auto settings = NewSettings();
    settings->SetValueByLogic(K::LastMACUsed,
                              flsettings::SettingValue(std::vector<std::wstring>{L"A1B2C3D4E5F6"}));
    const Texts texts = Compose(settings);
    EXPECT_EQ(texts.v0, L"0xa1b2c3d4e5f6_12345678_MacVersion");
    EXPECT_EQ(texts.v1, L"oa1b2c3d4e5f6~~~~12345678<" + Hashes());
    EXPECT_EQ(texts.v2, L"applemacos02a1b2c3d4e5f6~~~~12345678<" + Hashes());
    EXPECT_EQ(settings->GetStringVector(K::LastMACUsed), std::vector<std::wstring>{L"A1B2C3D4E5F6"});
}

TEST_F(MIDHandlingTest, UnparsableStoredAddressIsLoggedAndLeftAlone) {
    const auto settings = NewSettings();
    settings->SetValueByLogic(K::LastMACUsed,
                              flsettings::SettingValue(std::vector<std::wstring>{L"not-an-address"}));
    fltest::LogCapture log;
    EXPECT_EQ(Compose(settings).v0, L"0x000000000000_12345678_MacVersion");
    EXPECT_TRUE(log.Contains(300, L"MACAddressSelectionOSX::Init: Unabled to parse MAC address"));
    EXPECT_EQ(settings->GetStringVector(K::LastMACUsed), std::vector<std::wstring>{L"not-an-address"});
}

TEST_F(MIDHandlingTest, FirstPhysicalNonLoopbackInterfaceWinsAndIsRemembered) {
    AddInterface("lo", "00:00:00:00:00:00", false, "772");
    AddInterface("a_loop", "11:11:11:11:11:11", true, "772");
    AddInterface("bridge0", "22:22:22:22:22:22", false);
    AddInterface("eth-bad", "not an address", true);
    AddInterface("eth-zero", "00:00:00:00:00:00", true);
    AddInterface("eth1", "66:55:44:33:22:11", true);
    AddInterface("eth0", "AA:BB:CC:00:11:22", true);
    const auto settings = NewSettings();
    settings->SetValueByLogic(K::LastMACUsed,
                              flsettings::SettingValue(std::vector<std::wstring>{L"A1B2C3D4E5F6"}));
    EXPECT_EQ(Compose(settings).v0, L"0xaabbcc001122_12345678_MacVersion");
    EXPECT_EQ(settings->GetStringVector(K::LastMACUsed), std::vector<std::wstring>{L"AABBCC001122"});
}

TEST_F(MIDHandlingTest, SerialIsFittedInVersionOneAndKeptWholeInVersionZero) {
    struct Row {
        std::string serial;
        std::wstring v0Serial;
        std::wstring v1Serial;
    };
    const std::vector<Row> rows = {
        {"C02XK1ABCDEF12", L"C02XK1ABCDEF12", L"c02xk1abcdef"},
        {"C02XK1ABCDEF", L"C02XK1ABCDEF", L"c02xk1abcdef"},
        {"SHORT", L"SHORT", L"~~~~~~~short"},
        {"", L"12345678", L"~~~~12345678"},
    };
    const auto settings = NewSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.serial);
        SetSerial(row.serial);
        const Texts texts = Compose(settings);
        EXPECT_EQ(texts.v0, L"0x000000000000_" + row.v0Serial + L"_MacVersion");
        EXPECT_EQ(texts.v1, L"o000000000000" + row.v1Serial + L"<" + Hashes());
        EXPECT_EQ(texts.v2, L"applemacos02" + texts.v1.substr(1));
    }
}

TEST_F(MIDHandlingTest, PrefixTransformerDropsLeadingCharactersOfTheInnerText) {
    class Fixed : public flmid::IMIDHandling {
    public:
        explicit Fixed(std::wstring text) : m_text(std::move(text)) {}
        std::wstring ComposeMacIdentifier() const override { return m_text; }
        int32_t GetMIDHandlingVersion() const override { return 1; }

    private:
        std::wstring m_text;
    };
    class Prefixed : public flmid::MIDPrefixTransformer {
    public:
        Prefixed(std::shared_ptr<flmid::IMIDHandling> inner, std::size_t drop)
            : flmid::MIDPrefixTransformer(std::move(inner)), m_drop(drop) {}
        int32_t GetMIDHandlingVersion() const override { return 2; }
        std::pair<std::size_t, std::wstring> GetPrefix() const override { return {m_drop, L"applemacos02"}; }

    private:
        std::size_t m_drop;
    };
    EXPECT_EQ(Prefixed(std::make_shared<Fixed>(L"oABC"), 1).ComposeMacIdentifier(), L"applemacos02ABC");
    // An inner text shorter than the count leaves the prefix alone.
    EXPECT_EQ(Prefixed(std::make_shared<Fixed>(L"o"), 3).ComposeMacIdentifier(), L"applemacos02");
    EXPECT_EQ(Prefixed(nullptr, 1).ComposeMacIdentifier(), L"applemacos02");
}

TEST_F(MIDHandlingTest, HandlingWithoutAddressSelectionLeavesTheAddressOut) {
    EXPECT_EQ(flnetwork::MIDHandlingOSX(nullptr, nullptr).ComposeMacIdentifier(), L"0x_12345678_MacVersion");
}

TEST_F(MIDHandlingTest, PlatformMIDRegistersAllThreeVersions) {
    AddInterface("eth0", "aa:bb:cc:00:11:22", true);
    SetSerial("SERIAL");
    const auto mid = flmid::CreatePlatformMID(NewSettings());
    const flmid::MIDHistory history = mid->GetMIDHistory();
    EXPECT_EQ(history.GetMID(0), L"0xaabbcc001122_SERIAL_MacVersion");
    EXPECT_EQ(history.GetMID(1), L"oaabbcc001122~~~~~~serial<" + Hashes());
    EXPECT_EQ(history.GetMID(2), L"applemacos02" + history.GetMID(1).substr(1));
    EXPECT_EQ(history.ToString(), history.GetMID(0) + L"|" + history.GetMID(1) + L"|" + history.GetMID(2));
    EXPECT_EQ(mid->GetMIDString(), history.GetMID(0));
}

TEST_F(MIDHandlingTest, FullIdentifiersAreLoggedOnlyAtTheMostDetailedLevel) {
    AddInterface("eth0", "aa:bb:cc:00:11:22", true);
    fltest::LogCapture log;
    const auto mid = flmid::CreatePlatformMID(NewSettings());
    const std::string identifier = flstd::WideToUtf8(mid->GetMIDHistory().GetMID(0));
    const auto records = log.RecordsWith(identifier);
    ASSERT_FALSE(records.empty());
    for (const auto& record : records)
        EXPECT_EQ(record.marker, LogLevelMarkerForIndex(LogLevelToLoggerIndex(70)));
}

}  // namespace
