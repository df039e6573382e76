#include "Application/AccessControl/FLConferenceCallUtils.h"

namespace flapplication {

int32_t FLConferenceCallUtils::conferenceModeFromViewType(uint64_t viewType) {
    return viewType == 1 || viewType == 2 ? static_cast<int32_t>(viewType) : 0;
}

int32_t FLConferenceCallUtils::phoneConferenceModeFromViewType(uint64_t viewType) {
    return viewType >= 1 && viewType <= 3 ? static_cast<int32_t>(viewType) : 0;
}

uint64_t FLConferenceCallUtils::conferenceModeToViewType(int32_t mode) {
    return mode == 1 || mode == 2 ? static_cast<uint64_t>(mode) : 0;
}

uint64_t FLConferenceCallUtils::phoneConferenceModeToViewType(int32_t mode) {
    return mode == 1 || mode == 2 ? static_cast<uint64_t>(mode) : 0;
}

uint64_t FLConferenceCallUtils::conferenceExtendedModeToViewType(int32_t mode) {
    return mode >= 1 && mode <= 4 ? static_cast<uint64_t>(mode) : 0;
}

}  // namespace flapplication
