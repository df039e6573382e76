#include "Core/UIModels/Makers/SessionRecordingHelper.h"

#include <utility>

namespace fluimodels {

SessionRecordingHelper::SessionRecordingHelper(
    std::shared_ptr<flbasesession::ISessionRecordingPart> recordingPart,
    const std::shared_ptr<flsettings::ISettings>& settings)
    : m_recordingPart(std::move(recordingPart)), m_settings(settings) {}

std::shared_ptr<flbasesession::ISessionRecordingPart> SessionRecordingHelper::GetRecordingPart() const {
    return m_recordingPart;
}

std::shared_ptr<flsettings::ISettings> SessionRecordingHelper::GetSettings() const {
    return m_settings.lock();
}

}  // namespace fluimodels
