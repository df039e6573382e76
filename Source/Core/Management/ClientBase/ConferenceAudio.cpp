#include "Core/Management/ClientBase/ConferenceAudio.h"

namespace flclientbase {

int CombineConferenceAudioMode(int mode, int audioValue) {
    if (audioValue == 0) return 0;
    if (audioValue == 2) return 1;
    switch (mode) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 1;
        default:
            return 4;
    }
}

int GetConferenceAudioCategory(int conferenceValue) {
    switch (conferenceValue) {
        case 1:
            return 2;
        case 2:
        case 3:
        case 4:
            return 1;
        default:
            return 0;
    }
}

int GetConferenceAudioMode(int conferenceValue) {
    switch (conferenceValue) {
        case 0:
        case 1:
            return 0;
        case 2:
            return 1;
        case 3:
            return 2;
        default:
            return 3;
    }
}

}  // namespace flclientbase
