#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/SessionEnd/ConnectResults.h"
#include "Core/Helper/SessionEnd/DisconnectReason.h"

namespace {

using flhelper::DisconnectReasonToString;

TEST(DisconnectReasonTest, NamesOfTheTable) {
    const std::vector<std::pair<int32_t, std::wstring>> cases = {
        {0, L"Invalid"},
        {1, L"UserDisconnect"},
        {3, L"PartnerDisconnected_WithError"},
        {5, L"KeepAliveTimeout"},
        {6, L"SessionTimeout"},
        {9, L"ShutdownFerrolink"},
        {12, L"IPC_Error"},
        {14, L"DisconnectSwitchToUDP"},
        {17, L"MeetingAccessDenied"},
        {19, L"ParticipantNotGracefullyRemoved"},
        {25, L"GUICheckFailed"},
        {29, L"InvalidDataOnUdpConnection"},
        {30, L"MeetingRestartedAfterModeratorRejoin"},
        {32, L"SessionSwitchDuringAuthentication"},
        {33, L"AuthenticationTimeout"},
    };
    for (const auto& [value, name] : cases) EXPECT_EQ(DisconnectReasonToString(value), name) << value;
}

TEST(DisconnectReasonTest, ValuesWithoutNameGiveSignedDecimal) {
    const std::vector<std::pair<int32_t, std::wstring>> cases = {
        {18, L"18"}, {34, L"34"}, {-1, L"-1"}, {INT32_MAX, L"2147483647"}, {INT32_MIN, L"-2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(DisconnectReasonToString(value), text) << value;
}

TEST(DisconnectReasonTest, EveryNamedValueHasADistinctNameMatchingItsConstant) {
    std::set<std::wstring> names;
    for (int32_t value = 0; value <= 33; ++value) {
        if (value == 18) continue;
        const std::wstring name = DisconnectReasonToString(value);
        EXPECT_NE(name, std::to_wstring(value)) << value;
        EXPECT_TRUE(names.insert(name).second) << value;
    }
    EXPECT_EQ(names.size(), 33u);
    EXPECT_EQ(DisconnectReasonToString(flhelper::tEndSession::DisconnectSwitchToUDP),
              L"DisconnectSwitchToUDP");
    EXPECT_EQ(DisconnectReasonToString(flhelper::tEndSession::LastOrganizerKilled), L"LastOrganizerKilled");
}

TEST(ConnectResultsTest, TextsOfTheTable) {
    namespace cr = flhelper::ConnectResults;
    const std::vector<std::wstring> expected = {
        L"Success",
        L"StartDesktopFailed",
        L"ConnectFailed",
        L"ConnectForbidden",
        L"ConnectAlreadyJoined",
        L"VideoChatAlreadyRunning",
        L"AudioCallAlreadyRunning",
        L"KeyError",
    };
    ASSERT_EQ(cr::kAll.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(std::wstring(cr::kAll[i]), expected[i]) << i;
    EXPECT_EQ(cr::kSuccess, L"Success");
    EXPECT_EQ(cr::kKeyError, L"KeyError");
    EXPECT_EQ(cr::kConnectAlreadyJoined, L"ConnectAlreadyJoined");

    // The receiving side compares texts exactly.
    EXPECT_TRUE(cr::IsConnectResult(std::wstring(L"KeyError")));
    EXPECT_FALSE(cr::IsConnectResult(L"keyerror"));
    EXPECT_FALSE(cr::IsConnectResult(L""));
}

}  // namespace
