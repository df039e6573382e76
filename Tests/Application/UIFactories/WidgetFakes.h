#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Application/Core/CallLog.h"
#include "Application/UIFactories/WidgetsDependency/IParticipantActions.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Helper/Std/nn.h"
#include "Core/Session/ConnectParam/CConnectParam.h"
#include "Core/Session/ConnectParam/ICommonParticipantManager.h"
#include "Core/Session/MeetingSession/IMeetingEndpointClient.h"
#include "Core/Session/MeetingSession/IMeetingEndpointServer.h"
#include "Core/Session/MeetingSession/IMeetingSessionPart.h"
#include "Core/Session/SessionManagement/IOptionalServerFeature.h"
#include "Core/Session/SessionManagement/IServerFeatureState.h"
#include "Core/Session/SessionManagement/ISessionEndpoint.h"
#include "Core/Session/SessionManagement/ISessionFeatureAudio.h"
#include "Core/Session/SessionManagement/ISessionFeatureChangePresenter.h"
#include "Core/Session/SessionManagement/ISessionFeatureChat.h"
#include "Core/Session/SessionManagement/ISessionFeatureCloudStorage.h"
#include "Core/Session/SessionManagement/ISessionFeatureFileBox.h"
#include "Core/Session/SessionManagement/ISessionFeatureLocalScreen.h"
#include "Core/Session/SessionManagement/ISessionFeatureParticipants.h"
#include "Core/Session/SessionManagement/ISessionFeatureVideo.h"
#include "Core/Session/SessionManagement/ISessionFeatureWhiteboard.h"
#include "Core/Session/SessionManagement/ISessionRecordingPart.h"
#include "Core/UIModels/Makers/IAudioWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/IBackMonitorUIModelFactory.h"
#include "Core/UIModels/Makers/IChatWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/IConnectionInfoUIModelFactory.h"
#include "Core/UIModels/Makers/ICustomQualityUIModelFactory.h"
#include "Core/UIModels/Makers/IFileShareCloudUIModelFactory.h"
#include "Core/UIModels/Makers/IFileShareLocalUIModelFactory.h"
#include "Core/UIModels/Makers/IScreenRecordFeaturesUIModel.h"
#include "Core/UIModels/Makers/ISessionListUIModelFactory.h"
#include "Core/UIModels/Makers/ISessionRecordingUIModelFactory.h"
#include "Core/UIModels/Makers/IVideoWidgetActionsUIModelFactory.h"
#include "Core/UIModels/Makers/IVideoWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardLocalDrawingCapturingUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardLocalDrawingUIModelFactory.h"
#include "Core/UIModels/Makers/IWhiteboardWidgetUIModelFactory.h"
#include "Core/UIModels/Makers/SessionRecordingHelper.h"

namespace fltest {

// The names of the objects a widget test hands around, so that a recorded call can say which object each
// argument was ("-" for an empty pointer, "?" for one the test never named).
class ObjectNames {
public:
    void Add(const void* object, std::string name) { m_names[object] = std::move(name); }
    std::string Of(const void* object) const {
        if (object == nullptr) return "-";
        const auto found = m_names.find(object);
        return found == m_names.end() ? "?" : found->second;
    }

private:
    std::map<const void*, std::string> m_names;
};

// An object of some stand-in interface that only carries its name.
template <typename Interface>
class Named : public Interface {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    const std::string name;
};

// Makes a named object of the interface and registers its name.
template <typename Interface>
std::shared_ptr<Interface> MakeNamed(ObjectNames& names, const std::string& name) {
    auto object = std::make_shared<Named<Interface>>(name);
    names.Add(static_cast<const Interface*>(object.get()), name);
    return object;
}

// A dispatcher that keeps what it is given; the widget wiring only hands it on.
class FakeDispatcher : public flclientbase::IDispatcher {
public:
    void Post(Call call) override { posted.push_back(std::move(call)); }
    void Dispatch(Call call) override { posted.push_back(std::move(call)); }
    bool IsCurrentThread() override { return true; }
    std::vector<Call> posted;
};

// The optional server feature with a state the test sets.
class FakeOptionalServerFeature : public flbasesession::IOptionalServerFeature {
public:
    std::shared_ptr<flbasesession::IServerFeatureState> GetFeatureState() const override { return state; }
    std::shared_ptr<flbasesession::IServerFeatureState> state;
};

// The session list's optional participant functions; the action records its calls and keeps the
// completions it is given.
class FakeParticipantActions : public fluimodels::IParticipantActions {
public:
    explicit FakeParticipantActions(CallLog& log) : m_log(log) {}
    Predicate GetParticipantPredicate() const override { return predicate; }
    Action GetParticipantAction() const override {
        return [this](uint32_t participantId, Completion completion) {
            m_log.Add("ParticipantAction(" + std::to_string(participantId) + ")");
            completions.push_back(std::move(completion));
        };
    }
    Predicate predicate = [](uint32_t participantId) { return participantId % 2 == 1; };
    mutable std::vector<Completion> completions;

private:
    CallLog& m_log;
};

// A meeting endpoint of either role that hands out the session parts the test put in its members
// (every part named after its member by MakeComplete; empty members stay empty).
class FakeMeetingEndpoint : public flbasesession::ISessionEndpoint,
                            public flmeetingsession::IMeetingEndpointServer,
                            public flmeetingsession::IMeetingEndpointClient {
public:
    static std::shared_ptr<FakeMeetingEndpoint> MakeComplete(ObjectNames& names, uint32_t sessionId) {
        auto endpoint = std::make_shared<FakeMeetingEndpoint>();
        names.Add(static_cast<const flbasesession::ISessionEndpointServer*>(endpoint.get()), "endpoint");
        names.Add(static_cast<const flbasesession::ISessionEndpointClient*>(endpoint.get()), "endpoint");
        endpoint->sessionId = sessionId;
        endpoint->connection = std::make_shared<flshared::CConnectParam>();
        names.Add(endpoint->connection.get(), "connection");
        endpoint->connection->participantManager =
            MakeNamed<flshared::ICommonParticipantManager>(names, "pm");
        endpoint->audio = MakeNamed<flbasesession::ISessionFeatureAudio>(names, "audio");
        endpoint->chat = MakeNamed<flbasesession::ISessionFeatureChat>(names, "chat");
        endpoint->fileBox = MakeNamed<flbasesession::ISessionFeatureFileBox>(names, "fileBox");
        endpoint->cloudStorage = MakeNamed<flbasesession::ISessionFeatureCloudStorage>(names, "cloud");
        endpoint->changePresenter =
            MakeNamed<flbasesession::ISessionFeatureChangePresenter>(names, "presenter");
        endpoint->localVideo = MakeNamed<flbasesession::ISessionFeatureVideo>(names, "localVideo");
        endpoint->remoteVideo = MakeNamed<flbasesession::ISessionFeatureVideo>(names, "remoteVideo");
        endpoint->participants = MakeNamed<flbasesession::ISessionFeatureParticipants>(names, "participants");
        endpoint->whiteboard = MakeNamed<flbasesession::ISessionFeatureWhiteboard>(names, "whiteboard");
        endpoint->recordingPart = MakeNamed<flbasesession::ISessionRecordingPart>(names, "recording");
        endpoint->localScreen = MakeNamed<flbasesession::ISessionFeatureLocalScreen>(names, "localScreen");
        endpoint->meetingSessionPart = MakeNamed<flmeetingsession::IMeetingSessionPart>(names, "meetingPart");
        return endpoint;
    }

    // The role-independent view.
    uint32_t GetSessionId() const override { return sessionId; }
    std::shared_ptr<flshared::CConnectParam> GetConnection() const override { return connection; }
    std::shared_ptr<flbasesession::ISessionFeatureAudio> GetSessionFeatureAudio() const override {
        return audio;
    }
    std::shared_ptr<flbasesession::ISessionFeatureChat> GetSessionFeatureChat() const override {
        return chat;
    }
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> GetSessionFeatureFileBox() const override {
        return fileBox;
    }
    std::shared_ptr<flbasesession::ISessionFeatureCloudStorage> GetSessionFeatureCloudStorage()
        const override {
        return cloudStorage;
    }
    std::shared_ptr<flbasesession::ISessionFeatureChangePresenter> GetSessionFeatureChangePresenter()
        const override {
        return changePresenter;
    }
    std::shared_ptr<flbasesession::ISessionFeatureVideo> GetSessionFeatureVideo() const override {
        return localVideo;
    }
    std::shared_ptr<flbasesession::ISessionFeatureVideo> GetSessionFeatureVideoSecond() const override {
        return remoteVideo;
    }
    std::shared_ptr<flbasesession::ISessionFeatureParticipants> GetSessionFeatureParticipants()
        const override {
        return participants;
    }
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> GetSessionFeatureWhiteboard() const override {
        return whiteboard;
    }
    std::shared_ptr<flbasesession::ISessionRecordingPart> GetSessionRecordingPart() const override {
        return recordingPart;
    }
    // As the session side does: the server feature, once set, is also the video widget's extra input.
    std::shared_ptr<flbasesession::IOptionalServerFeature> GetExtraVideoWidgetInput() const override {
        return optionalServerFeature;
    }

    // Both roles.
    flbasesession::ISessionEndpoint& GetSessionEndpoint() override { return *this; }
    void RegisterCodeCallback(flbasesession::ISessionEndpointServer::CodeCallback) override {}
    std::wstring GetFirstHistoryText() const override { return {}; }
    std::wstring GetSecondHistoryText() const override { return {}; }
    std::shared_ptr<flmeetingsession::IMeetingSessionPart> GetMeetingSessionPart() const override {
        return meetingSessionPart;
    }

    // The server role.
    std::shared_ptr<flbasesession::ISessionFeatureLocalScreen> GetSessionFeatureLocalScreen() const override {
        return localScreen;
    }
    std::shared_ptr<flbasesession::IOptionalServerFeature> GetOptionalServerFeature() const override {
        return optionalServerFeature;
    }

    uint32_t sessionId = 0;
    std::shared_ptr<flshared::CConnectParam> connection;
    std::shared_ptr<flbasesession::ISessionFeatureAudio> audio;
    std::shared_ptr<flbasesession::ISessionFeatureChat> chat;
    std::shared_ptr<flbasesession::ISessionFeatureFileBox> fileBox;
    std::shared_ptr<flbasesession::ISessionFeatureCloudStorage> cloudStorage;
    std::shared_ptr<flbasesession::ISessionFeatureChangePresenter> changePresenter;
    std::shared_ptr<flbasesession::ISessionFeatureVideo> localVideo;
    std::shared_ptr<flbasesession::ISessionFeatureVideo> remoteVideo;
    std::shared_ptr<flbasesession::ISessionFeatureParticipants> participants;
    std::shared_ptr<flbasesession::ISessionFeatureWhiteboard> whiteboard;
    std::shared_ptr<flbasesession::ISessionRecordingPart> recordingPart;
    std::shared_ptr<flbasesession::ISessionFeatureLocalScreen> localScreen;
    std::shared_ptr<flbasesession::IOptionalServerFeature> optionalServerFeature;
    std::shared_ptr<flmeetingsession::IMeetingSessionPart> meetingSessionPart;
};

// Installs a recording creator for every UI-model maker of the meeting widgets while it lives: each call
// is logged as "<maker>(<argument>, ...)" with the arguments' names in order, and answers a new named
// object "<kind>#<n>" (n counts the calls of that maker). Destruction restores the makers' defaults.
class RecordingWidgetUIModelMakers {
public:
    RecordingWidgetUIModelMakers(CallLog& log, ObjectNames& names) : m_log(log), m_names(names) {
        using namespace fluimodels;
        SetAudioWidgetUIModelFactoryCreator([this](auto... args) {
            return Make<IAudioWidgetUIModelFactory>("CreateAudioWidgetUIModelFactory", "AudioWidget",
                                                    args...);
        });
        SetBackMonitorUIModelFactoryCreator([this](auto... args) {
            return Make<IBackMonitorUIModelFactory>("CreateBackMonitorUIModelFactory", "BackMonitor",
                                                    args...);
        });
        SetChatWidgetUIModelFactoryCreator([this](auto... args) {
            return Make<IChatWidgetUIModelFactory>("CreateChatWidgetUIModelFactory", "ChatWidget", args...);
        });
        SetFileShareCloudUIModelFactoryCreator([this](auto... args) {
            return Make<IFileShareCloudUIModelFactory>("CreateFileShareCloudUIModelFactory", "FileShareCloud",
                                                       args...);
        });
        SetFileShareLocalUIModelFactoryCreator([this](auto... args) {
            return Make<IFileShareLocalUIModelFactory>("CreateFileShareLocalUIModelFactory", "FileShareLocal",
                                                       args...);
        });
        SetConnectionInfoServerUIModelFactoryCreator([this](auto... args) {
            return Make<IConnectionInfoUIModelFactory>("CreateConnectionInfoServerUIModelFactory",
                                                       "ConnectionInfo", args...);
        });
        SetConnectionInfoClientUIModelFactoryCreator([this](auto... args) {
            return Make<IConnectionInfoUIModelFactory>("CreateConnectionInfoClientUIModelFactory",
                                                       "ConnectionInfo", args...);
        });
        SetSessionListMeetingServerUIModelFactoryCreator([this](auto... args) {
            return Make<ISessionListUIModelFactory>("CreateSessionListMeetingServerUIModelFactory",
                                                    "SessionList", args...);
        });
        SetSessionListMeetingClientUIModelFactoryCreator([this](auto... args) {
            return Make<ISessionListUIModelFactory>("CreateSessionListMeetingClientUIModelFactory",
                                                    "SessionList", args...);
        });
        SetVideoWidgetActionsUIModelFactoryCreator([this](auto... args) {
            return Make<IVideoWidgetActionsUIModelFactory>("CreateVideoWidgetActionsUIModelFactory",
                                                           "VideoActions", args...);
        });
        SetVideoWidgetUIModelFactoryCreator([this](auto... args) {
            return Make<IVideoWidgetUIModelFactory>("CreateVideoWidgetUIModelFactory", "VideoWidget",
                                                    args...);
        });
        SetWhiteboardWidgetUIModelFactoryCreator([this](auto... args) {
            return Make<IWhiteboardWidgetUIModelFactory>("CreateWhiteboardWidgetUIModelFactory", "Whiteboard",
                                                         args...);
        });
        SetWhiteboardLocalDrawingUIModelFactoryCreator([this](auto... args) {
            return Make<IWhiteboardLocalDrawingUIModelFactory>("CreateWhiteboardLocalDrawingUIModelFactory",
                                                               "LocalDrawing", args...);
        });
        SetWhiteboardLocalDrawingCapturingUIModelFactoryCreator([this](auto... args) {
            return Make<IWhiteboardLocalDrawingCapturingUIModelFactory>(
                "CreateWhiteboardLocalDrawingCapturingUIModelFactory", "Capturing", args...);
        });
        SetScreenRecordFeaturesUIModelCreator([this](auto... args) {
            return Make<IScreenRecordFeaturesUIModel>("CreateScreenRecordFeaturesUIModel",
                                                      "ScreenRecordFeatures", args...);
        });
        SetServerCustomQualityUIModelFactoryCreator([this](auto... args) {
            return Make<ICustomQualityUIModelFactory>("CreateServerCustomQualityUIModelFactory",
                                                      "CustomQuality", args...);
        });
        SetSessionRecordingServerUIModelFactoryCreator([this](auto... args) {
            return Make<ISessionRecordingUIModelFactory>("CreateSessionRecordingServerUIModelFactory",
                                                         "SessionRecording", args...);
        });
    }

    ~RecordingWidgetUIModelMakers() {
        using namespace fluimodels;
        SetAudioWidgetUIModelFactoryCreator({});
        SetBackMonitorUIModelFactoryCreator({});
        SetChatWidgetUIModelFactoryCreator({});
        SetFileShareCloudUIModelFactoryCreator({});
        SetFileShareLocalUIModelFactoryCreator({});
        SetConnectionInfoServerUIModelFactoryCreator({});
        SetConnectionInfoClientUIModelFactoryCreator({});
        SetSessionListMeetingServerUIModelFactoryCreator({});
        SetSessionListMeetingClientUIModelFactoryCreator({});
        SetVideoWidgetActionsUIModelFactoryCreator({});
        SetVideoWidgetUIModelFactoryCreator({});
        SetWhiteboardWidgetUIModelFactoryCreator({});
        SetWhiteboardLocalDrawingUIModelFactoryCreator({});
        SetWhiteboardLocalDrawingCapturingUIModelFactoryCreator({});
        SetScreenRecordFeaturesUIModelCreator({});
        SetServerCustomQualityUIModelFactoryCreator({});
        SetSessionRecordingServerUIModelFactoryCreator({});
    }

    RecordingWidgetUIModelMakers(const RecordingWidgetUIModelMakers&) = delete;
    RecordingWidgetUIModelMakers& operator=(const RecordingWidgetUIModelMakers&) = delete;

    // The participant action that the last session-list maker got (to call it as the model would).
    std::function<void(uint32_t)> lastParticipantAction;
    std::function<bool(uint32_t)> lastParticipantPredicate;

private:
    template <typename Interface, typename... Args>
    std::shared_ptr<Interface> Make(const std::string& maker, const std::string& kind, const Args&... args) {
        std::string entry = maker + "(";
        bool first = true;
        ((entry += (first ? "" : ", ") + Describe(args), first = false), ...);
        m_log.Add(entry + ")");
        return MakeNamed<Interface>(m_names, kind + "#" + std::to_string(++m_counts[maker]));
    }

    template <typename T>
    std::string Describe(const std::shared_ptr<T>& object) {
        return m_names.Of(static_cast<const void*>(object.get()));
    }
    std::string Describe(const std::shared_ptr<fluimodels::SessionRecordingHelper>& helper) {
        if (!helper) return "-";
        return "SessionRecordingHelper(" + m_names.Of(helper->GetRecordingPart().get()) + ", " +
               m_names.Of(helper->GetSettings().get()) + ")";
    }
    template <typename T>
    std::string Describe(const flstd::nn<std::shared_ptr<T>>& object) {
        return Describe(object.as_nullable());
    }
    std::string Describe(const std::function<bool(uint32_t)>& predicate) {
        lastParticipantPredicate = predicate;
        return predicate ? "predicate" : "-";
    }
    std::string Describe(const std::function<void(uint32_t)>& action) {
        lastParticipantAction = action;
        return action ? "action" : "-";
    }
    std::string Describe(uint32_t value) { return std::to_string(value); }
    std::string Describe(bool value) { return value ? "true" : "false"; }
    std::string Describe(const std::wstring& text) {
        std::string narrow;
        for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
        return "\"" + narrow + "\"";
    }

    CallLog& m_log;
    ObjectNames& m_names;
    std::map<std::string, int> m_counts;
};

}  // namespace fltest
