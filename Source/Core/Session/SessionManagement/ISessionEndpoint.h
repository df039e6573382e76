#pragma once

#include <cstdint>
#include <memory>

namespace flshared {
class CConnectParam;
class ICommonParticipantManager;
}  // namespace flshared

namespace flbasesession {

class IOptionalServerFeature;
class ISessionFeatureAudio;
class ISessionFeatureChangePresenter;
class ISessionFeatureChat;
class ISessionFeatureCloudStorage;
class ISessionFeatureFileBox;
class ISessionFeatureParticipants;
class ISessionFeatureVideo;
class ISessionFeatureWhiteboard;
class ISessionRecordingPart;

// The role-independent view of a session's endpoint, valid while the endpoint lives. The parts of the
// session are shared copies and empty where the session has no such part; an endpoint that has none of
// them keeps the defaults.
class ISessionEndpoint {
public:
    virtual ~ISessionEndpoint();

    // The id of the endpoint's session.
    virtual uint32_t GetSessionId() const = 0;
    // The connect parameters of the session; may be empty.
    virtual std::shared_ptr<flshared::CConnectParam> GetConnection() const = 0;

    // The participant manager that the connect parameters hold; empty without connect parameters.
    virtual std::shared_ptr<flshared::ICommonParticipantManager> GetParticipantManager() const;
    // The audio conference part.
    virtual std::shared_ptr<ISessionFeatureAudio> GetSessionFeatureAudio() const;
    virtual std::shared_ptr<ISessionFeatureChat> GetSessionFeatureChat() const;
    virtual std::shared_ptr<ISessionFeatureFileBox> GetSessionFeatureFileBox() const;
    virtual std::shared_ptr<ISessionFeatureCloudStorage> GetSessionFeatureCloudStorage() const;
    virtual std::shared_ptr<ISessionFeatureChangePresenter> GetSessionFeatureChangePresenter() const;
    // The local video.
    virtual std::shared_ptr<ISessionFeatureVideo> GetSessionFeatureVideo() const;
    // The remote video.
    virtual std::shared_ptr<ISessionFeatureVideo> GetSessionFeatureVideoSecond() const;
    virtual std::shared_ptr<ISessionFeatureParticipants> GetSessionFeatureParticipants() const;
    virtual std::shared_ptr<ISessionFeatureWhiteboard> GetSessionFeatureWhiteboard() const;
    virtual std::shared_ptr<ISessionRecordingPart> GetSessionRecordingPart() const;
    // The incoming session's optional server feature, stored here when the feature is set; never set on
    // an outgoing session.
    virtual std::shared_ptr<IOptionalServerFeature> GetExtraVideoWidgetInput() const;
};

}  // namespace flbasesession
