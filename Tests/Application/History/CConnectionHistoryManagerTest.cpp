#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Application/History/CConnectionHistoryManager.h"
#include "Application/History/SessionHistoryManagerInstance.h"
#include "Core/Backend/Account/IsBuddyLoginActive.h"
#include "Core/Backend/RecentPartners/IMostRecentlyUsedList.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Session/ConnectParam/CConnectParam.h"
#include "Core/Session/SessionManagement/FakeSessionEndpoint.h"
#include "Core/Session/SessionManagement/FakeSessionManager.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flgui::CConnectionHistoryManager;
using flshared::CConnectParam;
using flshared::SessionHistoryInfo;
using fltest::FakeSession;
using fltest::FakeSessionEndpoint;

class MemoryUserSettings : public flshared::UserSettings {
public:
    MemoryUserSettings() : flshared::UserSettings(L"UserSettings", {}, nullptr) {}
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

class RecordingList : public flguibackend::IMostRecentlyUsedList {
public:
    struct Added {
        std::wstring text;
        int32_t mode;
        bool operator==(const Added&) const = default;
    };
    void Add(const flguibackend::MostRecentlyUsedItem& item, int32_t connectionMode) override {
        added.push_back({item.GetPartnerIdText(), connectionMode});
    }
    std::vector<Added> added;
};

std::shared_ptr<CConnectParam> Param(int32_t mode, int32_t type = 0, std::wstring filePath = {}) {
    auto param = std::make_shared<CConnectParam>();
    param->sessionId = 17;
    param->partnerId = 123456789;
    param->partnerIdText = L"123 456 789";
    param->connectionMode = mode;
    param->connectionType = type;
    param->connectionFilePath = std::move(filePath);
    return param;
}

class CConnectionHistoryManagerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flversion::ResetEditionIdForTests();
        ResetSessionHistoryManagerForTests();
        m_settings = std::make_shared<MemoryUserSettings>();
        flshared::SettingsHolder::Set(m_settings);
        m_manager = std::make_shared<CConnectionHistoryManager>(m_listA, m_listB);
    }
    void TearDown() override {
        m_manager.reset();
        ResetSessionHistoryManagerForTests();
        flversion::ResetEditionIdForTests();
        m_settings.reset();
        CoreRuntime::TearDown();
    }

    // A running (or other) incoming session whose endpoint reports for the partner 42 "Ada".
    static std::shared_ptr<FakeSession> SessionWithEndpoint(uint32_t id, int32_t state,
                                                            std::shared_ptr<FakeSessionEndpoint>& endpoint) {
        auto param = std::make_shared<CConnectParam>();
        param->partnerId = 42;
        param->flag = 1;
        param->value = 3;
        param->partnerName = L"Ada";
        endpoint = std::make_shared<FakeSessionEndpoint>(id, param);
        endpoint->firstText = L"first";
        endpoint->secondText = L"second";
        auto session = std::make_shared<FakeSession>(id, state);
        session->endpointServer = endpoint;
        session->endpointClient = endpoint;
        return session;
    }

    std::shared_ptr<MemoryUserSettings> m_settings;
    std::shared_ptr<RecordingList> m_listA = std::make_shared<RecordingList>();
    std::shared_ptr<RecordingList> m_listB = std::make_shared<RecordingList>();
    std::shared_ptr<CConnectionHistoryManager> m_manager;
};

TEST_F(CConnectionHistoryManagerTest, OffersPartnersToTheListOfTheirConnectionMode) {
    using Added = RecordingList::Added;
    struct Case {
        int32_t mode;
        bool toA;
        bool toB;
    };
    const Case cases[] = {{1, true, false},   {5, true, false},   {6, true, false},  {10, true, false},
                          {9, false, true},   {11, false, false}, {0, false, false}, {2, false, false},
                          {-1, false, false}, {100, false, false}};
    for (const Case& c : cases) {
        m_listA->added.clear();
        m_listB->added.clear();
        m_manager->AddRecentFromConnectParam(Param(c.mode));
        m_manager->AddRecentOutgoing(Param(c.mode));
        const std::vector<Added> expected = {{L"123456789", c.mode}, {L"123 456 789", c.mode}};
        EXPECT_EQ(m_listA->added, c.toA ? expected : std::vector<Added>{}) << c.mode;
        EXPECT_EQ(m_listB->added, c.toB ? expected : std::vector<Added>{}) << c.mode;
    }

    // A list that is gone takes nothing, and the other list is not asked instead.
    const auto keptA = m_listA;
    m_listA.reset();
    auto manager = std::make_shared<CConnectionHistoryManager>(std::weak_ptr<RecordingList>(), m_listB);
    m_listB->added.clear();
    manager->AddRecentFromConnectParam(Param(1));
    manager->AddRecentOutgoing(Param(1));
    EXPECT_TRUE(m_listB->added.empty());
}

TEST_F(CConnectionHistoryManagerTest, OutgoingConnectionsFromFilesOrThePartnerListAreNotOffered) {
    fltest::LogCapture log;
    m_manager->AddRecentOutgoing(Param(1, 0, L"/home/user/Support.flc"));
    EXPECT_TRUE(m_listA->added.empty());
    EXPECT_TRUE(log.Contains(
        LogLevelInfo, L"CConnectionHistoryManager::AddRecentOutgoing: Initiating connection via .flc file"));

    // Through the partner list: only while the account's partner-list login is active.
    flversion::SetEditionId(10);
    m_settings->SetValueByLogic(flaccount::BuddyLoginFlags, flsettings::SettingValue(int32_t{0x01}));
    m_manager->AddRecentOutgoing(Param(1, 2));
    EXPECT_TRUE(m_listA->added.empty());
    flversion::ResetEditionIdForTests();
    flversion::SetEditionId(1);
    m_manager->AddRecentOutgoing(Param(1, 2));
    EXPECT_EQ(m_listA->added.size(), 1u);
    m_settings->SetValueByLogic(flaccount::BuddyLoginFlags, flsettings::SettingValue(int32_t{0x09}));
    m_manager->AddRecentOutgoing(Param(1, 2));
    EXPECT_EQ(m_listA->added.size(), 1u);
    // Other connection types are offered in any case.
    m_manager->AddRecentOutgoing(Param(1, 3));
    EXPECT_EQ(m_listA->added.size(), 2u);
}

TEST_F(CConnectionHistoryManagerTest, KeepsOneEntryPerSession) {
    EXPECT_EQ(m_manager->GetSessionInfo(5), std::nullopt);
    m_manager->ToggleSessionMarker(5, true);
    EXPECT_EQ(m_manager->GetSessionInfo(5), std::nullopt);

    m_manager->AddOrUpdateSessionInfo(5, 11, true, 1, L"A", L"b", L"c");
    m_manager->AddOrUpdateSessionInfo(5, 22, false, 2, L"D", L"e", L"f");
    EXPECT_EQ(m_manager->GetSessionInfo(5),
              (SessionHistoryInfo{5, 22, false, 2, false, false, L"D", L"e", L"f"}));

    m_manager->ToggleSessionMarker(5, true);
    EXPECT_EQ(m_manager->GetSessionInfo(5),
              (SessionHistoryInfo{5, 22, false, 2, true, true, L"D", L"e", L"f"}));
    m_manager->ToggleSessionMarker(5, false);
    EXPECT_EQ(m_manager->GetSessionInfo(5),
              (SessionHistoryInfo{5, 22, false, 2, false, false, L"D", L"e", L"f"}));
    // Updating keeps the markers.
    m_manager->ToggleSessionMarker(5, true);
    m_manager->AddOrUpdateSessionInfo(5, 33, true, 3, L"G", L"h", L"i");
    EXPECT_EQ(m_manager->GetSessionInfo(5),
              (SessionHistoryInfo{5, 33, true, 3, true, true, L"G", L"h", L"i"}));

    auto param = Param(1);
    param->flag = 1;
    param->value = -4;
    param->partnerName = L"Bob";
    param->furtherText = L"further";
    m_manager->RecordConnectParam(param);
    EXPECT_EQ(m_manager->GetSessionInfo(17),
              (SessionHistoryInfo{17, 123456789, true, -4, false, false, L"Bob", L"further", L"further"}));
}

TEST_F(CConnectionHistoryManagerTest, AnEndedSessionIsHandedToTheMainThread) {
    auto param = Param(1);
    using Type = flshared::ISessionHistoryManager::eConnectionType;
    // On the main thread nothing is kept or posted.
    m_manager->OnSessionEnd(17, param, Type::Outgoing);
    EXPECT_EQ(param.use_count(), 1);
    EXPECT_EQ(flplatform::MainLoop::Main().PendingCount(), 0u);

    // Elsewhere the call travels to the main thread with its arguments.
    std::thread([&] { m_manager->OnSessionEnd(17, param, Type::Incoming); }).join();
    EXPECT_EQ(param.use_count(), 2);
    EXPECT_EQ(flplatform::MainLoop::Main().RunPending(), 1u);
    EXPECT_EQ(param.use_count(), 1);
    EXPECT_EQ(m_manager->GetSessionInfo(17), std::nullopt);
}

class SessionHistoryManagerInstanceTest : public CConnectionHistoryManagerTest {
protected:
    void SetUp() override {
        CConnectionHistoryManagerTest::SetUp();
        m_sessions = std::make_shared<fltest::FakeSessionManager>();
    }
    std::shared_ptr<fltest::FakeSessionManager> m_sessions;
};

TEST_F(SessionHistoryManagerInstanceTest, IsCreatedOnceAndRegistersOnce) {
    EXPECT_FALSE(GetSessionHistoryManager());
    m_settings->SetValueByLogic(L"ConnectionHistory",
                                flsettings::SettingValue(std::vector<int32_t>{5, 7, 9}));
    const auto first = GetOrCreateSessionHistoryManager(m_listA, m_listB, m_sessions);
    ASSERT_TRUE(first);
    EXPECT_EQ(m_sessions->connections, 4);
    EXPECT_EQ(first->GetConnectionHistory().GetConnectionIds(), (std::vector<int32_t>{5, 7, 9}));

    m_settings->SetValueByLogic(L"ConnectionHistory", flsettings::SettingValue(std::vector<int32_t>{1}));
    const auto second = GetOrCreateSessionHistoryManager({}, {}, m_sessions);
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetSessionHistoryManager(), first);
    EXPECT_EQ(m_sessions->connections, 4);
    EXPECT_EQ(second->GetConnectionHistory().GetConnectionIds(), (std::vector<int32_t>{5, 7, 9}));
    // The lists of the first call stay.
    second->AddRecentFromConnectParam(Param(9));
    EXPECT_EQ(m_listB->added.size(), 1u);
}

TEST_F(SessionHistoryManagerInstanceTest, WithoutASessionManagerNothingIsRegistered) {
    const auto manager = GetOrCreateSessionHistoryManager(m_listA, m_listB, nullptr);
    EXPECT_TRUE(manager);
    EXPECT_EQ(GetOrCreateSessionHistoryManager(m_listA, m_listB, m_sessions), manager);
    EXPECT_EQ(m_sessions->connections, 0);
}

TEST_F(SessionHistoryManagerInstanceTest, ARunningSessionsEndpointReportsIntoItsEntry) {
    const auto manager = GetOrCreateSessionHistoryManager(m_listA, m_listB, m_sessions);
    std::shared_ptr<FakeSessionEndpoint> endpoint;
    auto session = SessionWithEndpoint(31, flbasesession::ISession::kStateRunning, endpoint);
    m_sessions->incomingAdded.Emit(session);
    ASSERT_TRUE(endpoint->callback);
    EXPECT_EQ(manager->GetSessionInfo(31), std::nullopt);

    endpoint->Report(7);
    EXPECT_EQ(manager->GetSessionInfo(31),
              (SessionHistoryInfo{31, 42, true, 7, false, false, L"Ada", L"first", L"second"}));

    // Once the endpoint is gone its callback changes nothing.
    const auto callback = endpoint->callback;
    session.reset();
    endpoint.reset();
    callback(9);
    EXPECT_EQ(manager->GetSessionInfo(31)->value, 7);
}

TEST_F(SessionHistoryManagerInstanceTest, EverySignalOfARunningSessionIsWatched) {
    const auto manager = GetOrCreateSessionHistoryManager(m_listA, m_listB, m_sessions);
    std::shared_ptr<FakeSessionEndpoint> endpoints[4];
    auto outgoing = SessionWithEndpoint(41, flbasesession::ISession::kStateRunning, endpoints[0]);
    m_sessions->outgoingAdded.Emit(outgoing);
    auto switchedIn = SessionWithEndpoint(42, flbasesession::ISession::kStateRunning, endpoints[1]);
    m_sessions->outgoingSwitchedToIncoming.Emit(FakeSession::Outgoing(42), switchedIn, std::nullopt);
    auto switchedOut = SessionWithEndpoint(43, flbasesession::ISession::kStateRunning, endpoints[2]);
    m_sessions->incomingSwitchedToOutgoing.Emit(FakeSession::Incoming(43), switchedOut, true);
    // A session in another state than running gets no callback.
    auto waiting = SessionWithEndpoint(44, 2, endpoints[3]);
    m_sessions->incomingAdded.Emit(waiting);
    m_sessions->outgoingAdded.Emit(waiting);
    EXPECT_FALSE(endpoints[3]->callback);

    for (uint32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(endpoints[i]->callback) << i;
        endpoints[i]->Report(100 + i);
        EXPECT_EQ(manager->GetSessionInfo(41 + i)->value, static_cast<int32_t>(100 + i));
    }

    // Without the process-wide manager a report changes nothing.
    ResetSessionHistoryManagerForTests();
    endpoints[0]->Report(5);
    EXPECT_EQ(manager->GetSessionInfo(41)->value, 100);
}

}  // namespace
