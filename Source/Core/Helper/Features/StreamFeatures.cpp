#include "Core/Helper/Features/StreamFeatures.h"

#include "Core/Helper/Version/Edition.h"

namespace flhelper {
namespace {

// Stream types named where the defaults differ from 1.
constexpr uint32_t kScreen = 2;
constexpr uint32_t kVideo = 4;
constexpr uint32_t kVpn = 7;
constexpr uint32_t kDragDrop = 9;
constexpr uint32_t kScreenVideo = 10;
constexpr uint32_t kRemoteAudio = 11;
constexpr uint32_t kRemoteAudioControl = 12;
constexpr uint32_t kPrint = 13;
constexpr uint32_t kTessaroMisc = 27;
constexpr uint32_t kTessaroWebControl = 28;
constexpr uint32_t kVideoControl = 29;

}  // namespace

uint64_t GetSupportedStreamFeatures(uint32_t streamType) {
    switch (streamType) {
        case kScreen:
        case kScreenVideo:
            return 127;
        case kVideo:
            return flversion::EditionRule72() ? 7 : 3;
        case kVpn:
        case kDragDrop:
        case kPrint:
        case kTessaroMisc:
        case kTessaroWebControl:
            return 0;
        default:
            return streamType >= 1 && streamType <= kVideoControl ? 1 : 0;
    }
}

std::vector<uint64_t> MakeSupportedStreamFeatureList() {
    std::vector<uint64_t> list(kStreamFeatureListSize, 0);
    for (uint32_t type = 0; type <= kVideoControl; ++type) list[type] = GetSupportedStreamFeatures(type);
    return list;
}

std::vector<uint64_t> MakePersistentParticipantStreamFeatureList() {
    std::vector<uint64_t> list(kStreamFeatureListSize, 0);
    for (uint32_t type = 1; type <= kVideoControl; ++type) {
        const bool unsupported = type == kRemoteAudio || type == kRemoteAudioControl || type == kPrint ||
                                 type == kTessaroMisc || type == kTessaroWebControl;
        if (!unsupported) list[type] = 1;
    }
    return list;
}

}  // namespace flhelper
