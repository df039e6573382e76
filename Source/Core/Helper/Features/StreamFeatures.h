#pragma once

// The features this client supports per meeting stream type. The meeting and participant code compares a
// stream's required features with these values before it subscribes the stream.
//
// Stream types are plain 32-bit numbers here: 1 Misc, 2 Screen, 4 Video, 7 VPN, 9 DragDrop, 10 ScreenVideo,
// 11 RemoteAudio, 12 RemoteAudioControl, 13 Print, 14 RemoteSupport ... 26 VoIP_Data, 27 Tessaro_Misc,
// 28 Tessaro_WebControl, 29 VideoControl; 30 to 34 are known types this client never supports.

#include <cstdint>
#include <vector>

namespace flhelper {

// The number of entries of the stream-feature lists: one per stream type 0 to 34.
inline constexpr uint32_t kStreamFeatureListSize = 35;

// The feature bits this client supports for streams of the type: 127 (bits 0 to 6) for Screen and
// ScreenVideo; 3, plus 4 when the edition decodes VP9 (always in this program), for Video; 0 for VPN,
// DragDrop, Print, Tessaro_Misc and Tessaro_WebControl; 1 for every other type from 1 to 29; 0 for 0 and
// every type from 30 on.
uint64_t GetSupportedStreamFeatures(uint32_t streamType);

// The client's own stream features: entry t is GetSupportedStreamFeatures(t) for t up to 29, entries 30 to
// 34 are 0.
std::vector<uint64_t> MakeSupportedStreamFeatureList();

// The stream features of a persistent participant: 1 for the types 1 to 10, 14 to 26 and 29, 0 for the
// others.
std::vector<uint64_t> MakePersistentParticipantStreamFeatureList();

}  // namespace flhelper
