#pragma once

#include <memory>

namespace flbasesession {
class ISessionRecordingPart;
}
namespace flsettings {
class ISettings;
}

namespace fluimodels {

// The recording side of a session as the screen-recording models see it: the session's recording part
// and the settings. It keeps the settings weakly, so a model that outlives the settings holder finds them
// gone rather than keeping them alive.
class SessionRecordingHelper {
public:
    SessionRecordingHelper(std::shared_ptr<flbasesession::ISessionRecordingPart> recordingPart,
                           const std::shared_ptr<flsettings::ISettings>& settings);

    std::shared_ptr<flbasesession::ISessionRecordingPart> GetRecordingPart() const;
    // The settings while someone else keeps them; empty after.
    std::shared_ptr<flsettings::ISettings> GetSettings() const;

private:
    const std::shared_ptr<flbasesession::ISessionRecordingPart> m_recordingPart;
    const std::weak_ptr<flsettings::ISettings> m_settings;
};

}  // namespace fluimodels
