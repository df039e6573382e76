#include "Core/InterProcess/Shared/InteractionDefaultsStorage.h"

namespace flshared {

InteractionDefaultsStorage::InteractionDefaultsStorage(int32_t type) : CInteractionDefaults(type) {}

void InteractionDefaultsStorage::WriteType(const Writer& writer) const {
    writer(TypeKey, flsettings::SettingValue(GetType()));
}

void InteractionDefaultsStorage::WriteCustomValues(const Writer& writer) const {
    writer(ChatAccessKey, flsettings::SettingValue(GetChatAccess()));
    writer(VideoAccessKey, flsettings::SettingValue(GetVideoAccess()));
    writer(AudioAccessKey, flsettings::SettingValue(GetAudioAccess()));
    writer(WhiteboardAccessKey, flsettings::SettingValue(GetWhiteboardAccess()));
    writer(MarkerAccessKey, flsettings::SettingValue(GetMarkerAccess()));
    writer(SeeAllParticipantsAccessKey, flsettings::SettingValue(GetSeeAllParticipantsAccess()));
    writer(ShareFilesAccessKey, flsettings::SettingValue(GetShareFilesAccess()));
}

}  // namespace flshared
