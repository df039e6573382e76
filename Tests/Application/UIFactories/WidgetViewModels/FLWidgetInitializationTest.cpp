#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/UIFactories/WidgetFakes.h"
#include "Application/UIFactories/WidgetViewModels/FLWidgetMeetingClientInitialization.h"
#include "Application/UIFactories/WidgetViewModels/FLWidgetServerInitialization.h"
#include "Application/UIFactories/WidgetsDependency/WidgetsDependency.h"
#include "Core/Backend/CreativeSystem/FakeCreativeBackend.h"
#include "Core/Backend/ModelLocator/FakeBackendRoot.h"
#include "Core/Settings/MockSettings.h"
#include "Core/UIModels/Makers/IBehavioralStatisticsUIAdapter.h"
#include "Platform/AppKit/FLCustomQualityViewModelFactoryImpl.h"
#include "Platform/AppKit/FLSessionRecordingActionsViewModelImpl.h"
#include "Platform/AppKit/FLSessionRecordingViewModelImpl.h"
#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactoryClientImpl.h"
#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactoryServerImpl.h"
#include "Platform/Localization/StringTable.h"

namespace {

using flapplication::FLWidgetMeetingClientInitialization;
using flapplication::FLWidgetServerInitialization;
using flplatform::FLWidgetAbstractViewModelFactory;
using fltest::MakeNamed;

enum class Role { Server, Client };

std::string RoleName(Role role) { return role == Role::Server ? "Server" : "Client"; }

class WidgetInitializationTest : public ::testing::Test {
public:
    void SetUp() override {
        flplatform::StringTable::ResetForTests();
        flplatform::StringTable::SetEntryForTests("IDS_WIDGET_SESSIONLIST_TITLE", "Participants");
        names.Add(static_cast<const flclientbase::IDispatcher*>(dispatcher.get()), "dispatcher");
        names.Add(static_cast<const flsettings::ISettings*>(settings.get()), "settings");
        names.Add(static_cast<const flmodellocator::IBackendRoot*>(backendRoot.get()), "backendRoot");
        names.Add(static_cast<const flcreativesystem::ICreativeBackend*>(creative.get()), "creative");
        names.Add(static_cast<const flplatform::FLMeetingInvitationViewModelFactory*>(invitation.get()),
                  "invitation");
        endpoint = fltest::FakeMeetingEndpoint::MakeComplete(names, 7);
        widgets = MakeWidgets(backendRoot, nullptr);
    }
    void TearDown() override { flplatform::StringTable::ResetForTests(); }

    std::shared_ptr<fluimodels::IWidgetsDependency> MakeWidgets(
        std::shared_ptr<flmodellocator::IBackendRoot> root,
        std::shared_ptr<fluimodels::IParticipantActions> participantActions) {
        return std::make_shared<fluimodels::WidgetsDependency>(
            std::move(root), creative, dispatcher, settings, nullptr, std::move(participantActions), nullptr,
            nullptr);
    }

    std::shared_ptr<FLWidgetAbstractViewModelFactory> Make(Role role) {
        if (role == Role::Server) {
            return FLWidgetServerInitialization::initWithDependencies(widgets, endpoint, adapter, invitation);
        }
        return FLWidgetMeetingClientInitialization::initWithDependencies(widgets, endpoint, adapter,
                                                                         invitation);
    }

    std::string Name(const void* object) const { return names.Of(object); }

    fltest::CallLog log;
    fltest::ObjectNames names;
    fltest::RecordingWidgetUIModelMakers makers{log, names};
    std::shared_ptr<fltest::FakeDispatcher> dispatcher = std::make_shared<fltest::FakeDispatcher>();
    std::shared_ptr<::testing::NiceMock<fltest::MockSettings>> settings =
        std::make_shared<::testing::NiceMock<fltest::MockSettings>>();
    std::shared_ptr<fltest::FakeBackendRoot> backendRoot = std::make_shared<fltest::FakeBackendRoot>();
    std::shared_ptr<fltest::FakeCreativeBackend> creative = std::make_shared<fltest::FakeCreativeBackend>();
    std::shared_ptr<fluimodels::IBehavioralStatisticsUIAdapter> adapter =
        MakeNamed<fluimodels::IBehavioralStatisticsUIAdapter>(names, "adapter");
    std::shared_ptr<flplatform::FLMeetingInvitationViewModelFactory> invitation =
        std::make_shared<fltest::Named<flplatform::FLMeetingInvitationViewModelFactory>>("invitation");
    std::shared_ptr<fltest::FakeMeetingEndpoint> endpoint;
    std::shared_ptr<fluimodels::IWidgetsDependency> widgets;
};

// What one create operation made: the object, and what it keeps, by name.
struct Made {
    std::shared_ptr<void> object;
    std::string keeps;
};

using Operation = std::function<Made(WidgetInitializationTest&, FLWidgetAbstractViewModelFactory&)>;

template <typename Result, typename Describe>
Made Keep(const std::shared_ptr<Result>& result, Describe describe) {
    if (!result) return {nullptr, "nil"};
    return {result, describe(*result)};
}

struct NamedOperation {
    std::string name;
    std::function<std::shared_ptr<void>(FLWidgetAbstractViewModelFactory&)> call;
};

// The nine operations, by name, for the tests that only look at what comes back.
const std::vector<NamedOperation>& NineOperations() {
    static const std::vector<NamedOperation> operations = {
        {"audioConference",
         [](auto& f) { return std::shared_ptr<void>(f.createAudioConferenceViewModelFactory()); }},
        {"backmonitor", [](auto& f) { return std::shared_ptr<void>(f.createBackmonitorViewModelFactory()); }},
        {"chat", [](auto& f) { return std::shared_ptr<void>(f.createChatViewModelFactory()); }},
        {"cloudStorage",
         [](auto& f) { return std::shared_ptr<void>(f.createCloudStorageViewModelFactory()); }},
        {"fileShare", [](auto& f) { return std::shared_ptr<void>(f.createFileShareViewModelFactory()); }},
        {"sessionList", [](auto& f) { return std::shared_ptr<void>(f.createSessionListViewModelFactory()); }},
        {"videoActions",
         [](auto& f) { return std::shared_ptr<void>(f.createVideoActionsViewModelFactory()); }},
        {"video", [](auto& f) { return std::shared_ptr<void>(f.createVideoViewModelFactory()); }},
        {"whiteboard", [](auto& f) { return std::shared_ptr<void>(f.createWhiteboardViewModelFactory()); }},
    };
    return operations;
}

struct WiringCase {
    std::string name;
    Role role;
    Operation operation;
    // The makers asked, each with its arguments in order.
    std::vector<std::string> calls;
    // What the view-model factory keeps.
    std::string keeps;
};

std::vector<WiringCase> WiringCases() {
    const auto audio = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createAudioConferenceViewModelFactory(),
                    [&](auto& r) { return t.Name(r.uiModelFactory().get()); });
    };
    const auto chat = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createChatViewModelFactory(),
                    [&](auto& r) { return t.Name(r.uiModelFactory().get()); });
    };
    const auto cloud = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createCloudStorageViewModelFactory(),
                    [&](auto& r) { return t.Name(r.uiModelFactory().get()); });
    };
    const auto fileShare = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createFileShareViewModelFactory(),
                    [&](auto& r) { return t.Name(r.uiModelFactory().get()); });
    };
    const auto sessionList = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createSessionListViewModelFactory(),
                    [&](auto& r) { return t.Name(r.uiModelFactory().get()); });
    };
    const auto videoActions = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createVideoActionsViewModelFactory(),
                    [&](auto& r) { return t.Name(r.uiModelFactory().get()); });
    };
    const auto video = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createVideoViewModelFactory(), [&](auto& r) {
            return t.Name(r.uiModelFactory().get()) + ", " + t.Name(r.invitationViewModelFactory().get());
        });
    };
    const auto backmonitor = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createBackmonitorViewModelFactory(), [&](auto& r) {
            return t.Name(r.uiModelFactory().get()) + ", actions(" +
                   t.Name(r.recordingActionsViewModel()->uiModel().get()) + "), recording(" +
                   t.Name(r.sessionRecordingViewModel()->uiModelFactory().get()) + "), quality(" +
                   t.Name(r.customQualityViewModelFactory()->uiModelFactory().get()) + ")";
        });
    };
    const auto whiteboard = [](WidgetInitializationTest& t, FLWidgetAbstractViewModelFactory& f) {
        return Keep(f.createWhiteboardViewModelFactory(), [&](auto& r) -> std::string {
            if (auto* server = dynamic_cast<flplatform::FLWidgetWhiteboardViewModelFactoryServerImpl*>(&r)) {
                return "server(" + t.Name(server->uiModelFactory().get()) + ", " +
                       t.Name(server->localDrawingUIModelFactory().get()) + ", " +
                       t.Name(server->capturingUIModelFactory().get()) + ")";
            }
            auto& client = dynamic_cast<flplatform::FLWidgetWhiteboardViewModelFactoryClientImpl&>(r);
            return "client(" + t.Name(client.uiModelFactory().get()) + ")";
        });
    };

    std::vector<WiringCase> cases;
    for (const Role role : {Role::Server, Role::Client}) {
        cases.push_back({"AudioConference",
                         role,
                         audio,
                         {"CreateAudioWidgetUIModelFactory(dispatcher, audio)"},
                         "AudioWidget#1"});
        cases.push_back({"Chat",
                         role,
                         chat,
                         {"CreateChatWidgetUIModelFactory(dispatcher, settings, chat)"},
                         "ChatWidget#1"});
        cases.push_back({"CloudStorage",
                         role,
                         cloud,
                         {"CreateFileShareCloudUIModelFactory(backendRoot, dispatcher, settings, cloud)"},
                         "FileShareCloud#1"});
        cases.push_back({"FileShare",
                         role,
                         fileShare,
                         {"CreateFileShareLocalUIModelFactory(dispatcher, fileBox)"},
                         "FileShareLocal#1"});
        cases.push_back(
            {"VideoActions",
             role,
             videoActions,
             {"CreateVideoWidgetActionsUIModelFactory(dispatcher, connection, pm, presenter, fileBox, "
              "chat, audio, participants, adapter)"},
             "VideoActions#1"});
        cases.push_back(
            {"Video",
             role,
             video,
             {"CreateVideoWidgetUIModelFactory(7, pm, dispatcher, localVideo, remoteVideo, participants, -, "
              "meetingPart)"},
             "VideoWidget#1, invitation"});
    }
    cases.push_back(
        {"Backmonitor",
         Role::Server,
         backmonitor,
         {"CreateScreenRecordFeaturesUIModel(dispatcher, settings, -, SessionRecordingHelper(recording, "
          "settings), -, pm, creative)",
          "CreateSessionRecordingServerUIModelFactory(dispatcher, endpoint)",
          "CreateServerCustomQualityUIModelFactory(dispatcher, endpoint, settings)",
          "CreateBackMonitorUIModelFactory(dispatcher, localScreen, settings)"},
         "BackMonitor#1, actions(ScreenRecordFeatures#1), recording(SessionRecording#1), "
         "quality(CustomQuality#1)"});
    cases.push_back({"Backmonitor", Role::Client, backmonitor, {}, "nil"});
    cases.push_back(
        {"SessionList",
         Role::Server,
         sessionList,
         {"CreateConnectionInfoServerUIModelFactory(endpoint, dispatcher, settings)",
          "CreateSessionListMeetingServerUIModelFactory(endpoint, backendRoot, dispatcher, settings, "
          "adapter, ConnectionInfo#1, -, -, \"Participants\", true, true)"},
         "SessionList#1"});
    cases.push_back(
        {"SessionList",
         Role::Client,
         sessionList,
         {"CreateConnectionInfoClientUIModelFactory(endpoint, dispatcher, -)",
          "CreateSessionListMeetingClientUIModelFactory(endpoint, backendRoot, dispatcher, settings, "
          "adapter, ConnectionInfo#1, -, -, \"Participants\", true, true)"},
         "SessionList#1"});
    cases.push_back({"Whiteboard",
                     Role::Server,
                     whiteboard,
                     {"CreateWhiteboardWidgetUIModelFactory(whiteboard, 7, settings, dispatcher)",
                      "CreateWhiteboardLocalDrawingUIModelFactory(whiteboard, dispatcher, settings)",
                      "CreateWhiteboardLocalDrawingCapturingUIModelFactory(whiteboard)"},
                     "server(Whiteboard#1, LocalDrawing#1, Capturing#1)"});
    cases.push_back({"Whiteboard",
                     Role::Client,
                     whiteboard,
                     {"CreateWhiteboardWidgetUIModelFactory(whiteboard, 7, settings, dispatcher)"},
                     "client(Whiteboard#1)"});
    return cases;
}

void PrintTo(const WiringCase& wiringCase, std::ostream* out) {
    *out << RoleName(wiringCase.role) << wiringCase.name;
}

class WidgetWiringTest : public WidgetInitializationTest, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(WidgetWiringTest, AsksTheMakersInOrderAndWrapsANewFactoryOnEveryCall) {
    const auto& param = GetParam();
    const auto initialization = Make(param.role);

    const Made first = param.operation(*this, *initialization);
    EXPECT_EQ(log.Entries(), param.calls);
    EXPECT_EQ(first.keeps, param.keeps);

    // Nothing is cached: a second call asks the makers again and wraps what they made in a new factory.
    log.Clear();
    const Made second = param.operation(*this, *initialization);
    EXPECT_EQ(log.Entries().size(), param.calls.size());
    if (first.object) {
        EXPECT_NE(second.object, first.object);
        EXPECT_NE(second.keeps, first.keeps);
    } else {
        EXPECT_EQ(second.object, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(NineOperationsBothRoles, WidgetWiringTest, ::testing::ValuesIn(WiringCases()),
                         [](const auto& info) { return RoleName(info.param.role) + info.param.name; });

class WidgetGoneTest : public WidgetInitializationTest, public ::testing::WithParamInterface<Role> {};

TEST_P(WidgetGoneTest, EveryOperationAnswersNilAfterTheSessionEndedAndMakesNothing) {
    const auto initialization = Make(GetParam());
    endpoint.reset();
    for (const auto& operation : NineOperations()) {
        EXPECT_EQ(operation.call(*initialization), nullptr) << operation.name;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(WidgetGoneTest, EveryOperationAnswersNilWithoutAWidgetsDependency) {
    widgets.reset();
    const auto initialization = Make(GetParam());
    for (const auto& operation : NineOperations()) {
        EXPECT_EQ(operation.call(*initialization), nullptr) << operation.name;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(WidgetGoneTest, OnlySessionListAndVideoActionsNeedTheStatisticsAdapter) {
    adapter.reset();
    const auto initialization = Make(GetParam());
    for (const auto& operation : NineOperations()) {
        if (operation.name == "sessionList" || operation.name == "videoActions") {
            try {
                operation.call(*initialization);
                ADD_FAILURE() << operation.name << " did not throw";
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "nn_checked nullable is null") << operation.name;
            }
        } else if (GetParam() == Role::Client && operation.name == "backmonitor") {
            EXPECT_EQ(operation.call(*initialization), nullptr);
        } else {
            EXPECT_NE(operation.call(*initialization), nullptr) << operation.name;
        }
    }
}

TEST_P(WidgetGoneTest, TheInitialiserKeepsItsInputsAndHoldsTheEndpointWeakly) {
    const auto initialization = Make(GetParam());
    const std::weak_ptr<fltest::FakeMeetingEndpoint> watch = endpoint;
    if (GetParam() == Role::Server) {
        const auto& server = dynamic_cast<FLWidgetServerInitialization&>(*initialization);
        EXPECT_EQ(server.widgetsDependency(), widgets);
        EXPECT_EQ(server.statisticsUIAdapter(), adapter);
        EXPECT_EQ(server.invitationViewModelFactory(), invitation);
        EXPECT_EQ(server.serverEndpoint().lock().get(),
                  static_cast<flbasesession::ISessionEndpointServer*>(endpoint.get()));
    } else {
        const auto& client = dynamic_cast<FLWidgetMeetingClientInitialization&>(*initialization);
        EXPECT_EQ(client.widgetsDependency(), widgets);
        EXPECT_EQ(client.statisticsUIAdapter(), adapter);
        EXPECT_EQ(client.invitationViewModelFactory(), invitation);
        EXPECT_EQ(client.clientEndpoint().lock().get(),
                  static_cast<flbasesession::ISessionEndpointClient*>(endpoint.get()));
    }
    // A view-model factory made while the session ran does not keep the session alive either.
    const auto video = initialization->createVideoViewModelFactory();
    endpoint.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_P(WidgetGoneTest, MissingSessionPartsArePassedOnAndTheMakersAnswerEmpty) {
    // Default makers: a part that is missing makes the maker answer an empty pointer, which the view-model
    // factory then keeps; the rest of the widget is still built.
    endpoint->chat.reset();
    endpoint->meetingSessionPart.reset();
    const auto initialization = Make(GetParam());
    const auto chat = initialization->createChatViewModelFactory();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->uiModelFactory(), nullptr);
    const auto video = initialization->createVideoViewModelFactory();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->uiModelFactory(), nullptr);
    EXPECT_EQ(video->invitationViewModelFactory(), invitation);
    // Without connect parameters there is no participant manager either.
    endpoint->chat = MakeNamed<flbasesession::ISessionFeatureChat>(names, "chat");
    endpoint->connection.reset();
    const auto videoActions = initialization->createVideoActionsViewModelFactory();
    ASSERT_NE(videoActions, nullptr);
    EXPECT_EQ(videoActions->uiModelFactory(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // The parts that are there still reach their makers.
    ASSERT_NE(initialization->createFileShareViewModelFactory(), nullptr);
    EXPECT_EQ(log.Entries(),
              std::vector<std::string>{"CreateFileShareLocalUIModelFactory(dispatcher, fileBox)"});
}

INSTANTIATE_TEST_SUITE_P(BothRoles, WidgetGoneTest, ::testing::Values(Role::Server, Role::Client),
                         [](const auto& info) { return RoleName(info.param); });

TEST_F(WidgetInitializationTest,
       ServerBackMonitorReadsTheOptionalFeatureStateAndNeedsABackendRootForCreatives) {
    auto feature = std::make_shared<fltest::FakeOptionalServerFeature>();
    feature->state = MakeNamed<flbasesession::IServerFeatureState>(names, "featureState");
    endpoint->optionalServerFeature = feature;
    widgets = MakeWidgets(nullptr, nullptr);
    const auto backmonitor = Make(Role::Server)->createBackmonitorViewModelFactory();
    ASSERT_NE(backmonitor, nullptr);
    EXPECT_EQ(log.Entries().front(),
              "CreateScreenRecordFeaturesUIModel(dispatcher, settings, featureState, "
              "SessionRecordingHelper(recording, "
              "settings), -, pm, -)");
}

TEST_F(WidgetInitializationTest, SessionListBindsTheOptionalParticipantActionAndTranslatesTheTitleEachTime) {
    const auto actions = std::make_shared<fltest::FakeParticipantActions>(log);
    widgets = MakeWidgets(backendRoot, actions);
    const auto server = Make(Role::Server);
    ASSERT_NE(server->createSessionListViewModelFactory(), nullptr);
    EXPECT_EQ(
        log.Entries().back(),
        "CreateSessionListMeetingServerUIModelFactory(endpoint, backendRoot, dispatcher, settings, adapter, "
        "ConnectionInfo#1, predicate, action, \"Participants\", true, true)");

    // The predicate is the dependency's; the action is bound to the participant alone.
    ASSERT_TRUE(makers.lastParticipantPredicate);
    EXPECT_TRUE(makers.lastParticipantPredicate(3));
    EXPECT_FALSE(makers.lastParticipantPredicate(4));
    ASSERT_TRUE(makers.lastParticipantAction);
    log.Clear();
    makers.lastParticipantAction(42);
    EXPECT_EQ(log.Entries(), std::vector<std::string>{"ParticipantAction(42)"});
    ASSERT_EQ(actions->completions.size(), 1u);

    // The bound action does not keep the session alive; its completion still runs after the session ended.
    const std::weak_ptr<fltest::FakeMeetingEndpoint> watch = endpoint;
    endpoint.reset();
    EXPECT_TRUE(watch.expired());
    actions->completions.front()();

    // The title is read at each call.
    endpoint = fltest::FakeMeetingEndpoint::MakeComplete(names, 8);
    const auto client = Make(Role::Client);
    flplatform::StringTable::SetEntryForTests("IDS_WIDGET_SESSIONLIST_TITLE", "Attendees");
    log.Clear();
    ASSERT_NE(client->createSessionListViewModelFactory(), nullptr);
    EXPECT_EQ(
        log.Entries().back(),
        "CreateSessionListMeetingClientUIModelFactory(endpoint, backendRoot, dispatcher, settings, adapter, "
        "ConnectionInfo#1, predicate, action, \"Attendees\", true, true)");
}

}  // namespace
