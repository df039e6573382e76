#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/MID/CreatePlatformMID.h"
#include "Core/Settings/MID/GetMID.h"
#include "Core/Settings/MID/MIDFixture.h"
#include "Core/Settings/MID/MIDHashes.h"
#include "Core/Settings/MID/MIDHistory.h"
#include "Core/Settings/MID/MIDHistoryNotFoundException.h"
#include "Core/Settings/MID/RebootHash.h"
#include "Support/LogCapture.h"

namespace {

namespace N = flhelper::SettingsNames;

// MD5 of "Ferrolink" and of "Gathra", as `python3 -c "import hashlib; ..."` prints them.
constexpr wchar_t FerrolinkMd5[] = L"305f2fec027ade3e029bd76b6cc5c126";
constexpr wchar_t GathraMd5[] = L"43857e1caa77fc6baedaaf12d2993eaf";

class MIDTest : public fltest::MIDFixture {};

TEST_F(MIDTest, ReportsItsFixedValuesAndClampsTheVersion) {
    const auto settings = NewSettings();
    const auto mid = flmid::CreatePlatformMID(settings);
    EXPECT_EQ(mid->GetMaxSupportedMIDVersion(), 2);
    EXPECT_EQ(mid->GetMIDFlags(), 128u);
    EXPECT_EQ(mid->GetMIDVersion(), 0);

    std::vector<int32_t> notified;
    boost::signals2::scoped_connection connection =
        mid->ConnectMIDVersionChanged([&notified](int32_t version) { notified.push_back(version); });
    struct Row {
        int32_t set;
        int32_t expected;
    };
    const std::vector<Row> rows = {{2, 2}, {3, 0}, {1, 1}, {7, 0}, {-1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set);
        mid->SetMIDVersion(row.set);
        EXPECT_EQ(mid->GetMIDVersion(), row.expected);
        EXPECT_EQ(settings->GetInt(N::MIDVersion), row.expected);
        ASSERT_FALSE(notified.empty());
        EXPECT_EQ(notified.back(), row.expected);
        EXPECT_EQ(mid->GetMIDString(), mid->GetMIDHistory().GetMID(row.expected));
    }
}

TEST_F(MIDTest, HistoryPrintsInVersionOrderAndRefusesMissingVersions) {
    const flmid::MIDHistory history({{0, L"a"}, {2, L"c"}, {1, L"b"}});
    EXPECT_EQ(history.ToString(), L"a|b|c");
    EXPECT_EQ(history.GetMID(1), L"b");
    EXPECT_THROW(history.GetMID(5), flmid::MIDHistoryNotFoundException);
    EXPECT_EQ(flmid::MIDHistory().ToString(), L"");

    fltest::LogCapture log;
    EXPECT_EQ(history.GetAllMIDs(), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_FALSE(log.Contains(L"midVersions incomplete"));
    const flmid::MIDHistory gap({{0, L"a"}, {2, L"c"}});
    EXPECT_EQ(gap.GetAllMIDs(), (std::vector<std::wstring>{L"a", L"c"}));
    EXPECT_TRUE(log.Contains(L"midVersions incomplete"));
}

TEST_F(MIDTest, HistoryCopyIsIndependentOfTheObject) {
    const auto mid = flmid::CreatePlatformMID(NewSettings());
    flmid::MIDHistory copy = mid->GetMIDHistory();
    copy.SetMID(0, L"changed");
    EXPECT_NE(mid->GetMIDHistory().GetMID(0), L"changed");
}

TEST_F(MIDTest, ForceUpdateFlagsComeFromTheSettingAndResetToZero) {
    const auto settings = NewSettings();
    const auto mid = flmid::CreatePlatformMID(settings);
    settings->SetValueByLogic(N::MIDForceUpdate, flsettings::SettingValue(int32_t{4}));
    EXPECT_EQ(mid->GetMIDForceUpdateFlags(), 4u);
    mid->ResetMIDForceUpdate();
    EXPECT_EQ(settings->GetInt(N::MIDForceUpdate), 0);
    EXPECT_EQ(mid->GetMIDForceUpdateFlags(), 0u);
}

TEST_F(MIDTest, HashesFollowTheEdition) {
    EXPECT_EQ(GetMIDProductHash(), FerrolinkMd5);
    EXPECT_EQ(GetMIDBrandHash(), std::wstring(32, L'~'));
    EXPECT_EQ(GetMIDBrandHash({true, L"Ferrolink"}), FerrolinkMd5);

    flversion::SetEditionId(28);
    EXPECT_EQ(GetMIDProductHash(), GathraMd5);
    EXPECT_EQ(GetMIDBrandHash(), GathraMd5);
}

TEST_F(MIDTest, RebootHashIsANameBasedUuidOfTheBootId) {
    const std::string bootId = "0f4d7a64-2d3c-4f1e-9b8a-5c6d7e8f9a0b";
    SetBootId(bootId);
    const flmid::RebootHash first;
    const flmid::RebootHash second;
    EXPECT_EQ(first.GetText(), second.GetText());
    EXPECT_EQ(first.GetText().size(), 36u);
    // The raw id never appears; the hash is a version-5 UUID.
    EXPECT_NE(first.GetText(), std::wstring(bootId.begin(), bootId.end()));
    EXPECT_EQ(first.GetUuid().version(), boost::uuids::uuid::version_name_based_sha1);
    EXPECT_EQ(first.GetUuid(), flmid::RebootHash::FromBootId(bootId));
    EXPECT_NE(first.GetUuid(), flmid::RebootHash::FromBootId("another boot"));

    const auto mid = flmid::CreatePlatformMID(NewSettings());
    EXPECT_EQ(mid->GetRebootHashText(), first.GetText());
    EXPECT_EQ(mid->GetRebootHashText(), mid->GetRebootHashText());
}

TEST_F(MIDTest, RebootHashWithoutBootIdStaysFixedForTheObject) {
    const flmid::RebootHash hash;
    EXPECT_FALSE(hash.GetUuid().is_nil());
    EXPECT_EQ(hash.GetText(), hash.GetText());
}

TEST_F(MIDTest, ProcessWideObjectLivesFromStartToRelease) {
    EXPECT_EQ(flmid::GetMID(), nullptr);
    const auto mine = flmid::CreatePlatformMID(NewSettings());
    flmid::StartMID(mine);
    EXPECT_EQ(flmid::GetMID(), mine);
    // A second start keeps the installed object.
    flmid::StartMID(flmid::CreatePlatformMID(NewSettings()));
    EXPECT_EQ(flmid::GetMID(), mine);
    flmid::ReleaseMID();
    EXPECT_EQ(flmid::GetMID(), nullptr);
    flmid::ReleaseMID();
    EXPECT_EQ(flmid::GetMID(), nullptr);
}

}  // namespace
