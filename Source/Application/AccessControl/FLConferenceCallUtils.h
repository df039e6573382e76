#pragma once

#include <cstdint>

namespace flapplication {

// Converts the audio-conference modes of the settings ("AudioConference_MainMode", the conference mode;
// "ConferenceSelection", the phone-conference mode) into the view's numbering and back. Unknown values map
// to 0. The phone-conference mode 3 is accepted from the view but shows as 0.
class FLConferenceCallUtils {
public:
    FLConferenceCallUtils() = delete;

    // 1: 1; 2: 2; any other: 0.
    static int32_t conferenceModeFromViewType(uint64_t viewType);
    // 1 to 3: the same; any other: 0.
    static int32_t phoneConferenceModeFromViewType(uint64_t viewType);
    // 1: 1; 2: 2; any other: 0.
    static uint64_t conferenceModeToViewType(int32_t mode);
    // 1: 1; 2: 2; any other: 0.
    static uint64_t phoneConferenceModeToViewType(int32_t mode);
    // 1 to 4: the same; any other: 0.
    static uint64_t conferenceExtendedModeToViewType(int32_t mode);
};

}  // namespace flapplication
