#include "Core/Session/SessionManagement/ISessionEndpoint.h"

#include "Core/Session/ConnectParam/CConnectParam.h"

namespace flbasesession {

ISessionEndpoint::~ISessionEndpoint() = default;

std::shared_ptr<flshared::ICommonParticipantManager> ISessionEndpoint::GetParticipantManager() const {
    const auto connection = GetConnection();
    return connection ? connection->GetParticipantManager() : nullptr;
}

std::shared_ptr<ISessionFeatureAudio> ISessionEndpoint::GetSessionFeatureAudio() const { return {}; }
std::shared_ptr<ISessionFeatureChat> ISessionEndpoint::GetSessionFeatureChat() const { return {}; }
std::shared_ptr<ISessionFeatureFileBox> ISessionEndpoint::GetSessionFeatureFileBox() const { return {}; }
std::shared_ptr<ISessionFeatureCloudStorage> ISessionEndpoint::GetSessionFeatureCloudStorage() const {
    return {};
}
std::shared_ptr<ISessionFeatureChangePresenter> ISessionEndpoint::GetSessionFeatureChangePresenter() const {
    return {};
}
std::shared_ptr<ISessionFeatureVideo> ISessionEndpoint::GetSessionFeatureVideo() const { return {}; }
std::shared_ptr<ISessionFeatureVideo> ISessionEndpoint::GetSessionFeatureVideoSecond() const { return {}; }
std::shared_ptr<ISessionFeatureParticipants> ISessionEndpoint::GetSessionFeatureParticipants() const {
    return {};
}
std::shared_ptr<ISessionFeatureWhiteboard> ISessionEndpoint::GetSessionFeatureWhiteboard() const {
    return {};
}
std::shared_ptr<ISessionRecordingPart> ISessionEndpoint::GetSessionRecordingPart() const { return {}; }
std::shared_ptr<IOptionalServerFeature> ISessionEndpoint::GetExtraVideoWidgetInput() const { return {}; }

}  // namespace flbasesession
