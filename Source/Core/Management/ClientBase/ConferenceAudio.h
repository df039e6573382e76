#pragma once

// The mappings between a conference's audio mode, its audio value and the conference value exchanged with
// the meeting.
namespace flclientbase {

// Audio value 0 gives 0, audio value 2 gives 1; otherwise mode 0, 1, 2, 3 give 0, 2, 3, 1 and any other
// mode (negative ones included) 4.
int CombineConferenceAudioMode(int mode, int audioValue);

// Conference value 1 gives 2; 2, 3 and 4 give 1; anything else 0.
int GetConferenceAudioCategory(int conferenceValue);

// Conference value 0 and 1 give 0, 2 gives 1, 3 gives 2, anything else (negative ones included) 3.
int GetConferenceAudioMode(int conferenceValue);

}  // namespace flclientbase
