#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Management/ClientBase/CInteractionDefaults.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flshared {

// The meeting's interaction defaults as they are kept in settings: each value goes to a writer the caller
// gives (the user-settings code decides where it lands), under the keys below, as a 32-bit integer.
class InteractionDefaultsStorage : public flclientbase::CInteractionDefaults {
public:
    // Receives one key and its value per call.
    using Writer = std::function<void(const std::wstring& key, const flsettings::SettingValue& value)>;

    static constexpr wchar_t TypeKey[] = L"InteractionDefaults\\Meeting_ID_InteractionDefaultsType";
    static constexpr wchar_t ChatAccessKey[] = L"InteractionDefaults\\Meeting_ID_Custom_ChatAccess";
    static constexpr wchar_t VideoAccessKey[] = L"InteractionDefaults\\Meeting_ID_Custom_VideoAccess";
    static constexpr wchar_t AudioAccessKey[] = L"InteractionDefaults\\Meeting_ID_Custom_AudioAccess";
    static constexpr wchar_t WhiteboardAccessKey[] =
        L"InteractionDefaults\\Meeting_ID_Custom_WhiteboardAccess";
    static constexpr wchar_t MarkerAccessKey[] = L"InteractionDefaults\\Meeting_ID_Custom_MarkerAccess";
    static constexpr wchar_t SeeAllParticipantsAccessKey[] =
        L"InteractionDefaults\\Meeting_ID_Custom_SeeAllParticipantsAccess";
    static constexpr wchar_t ShareFilesAccessKey[] =
        L"InteractionDefaults\\Meeting_ID_Custom_ShareFilesAccess";

    // Defaults of the given type (every access value 1; only type 2 lets the setters change them).
    explicit InteractionDefaultsStorage(int32_t type);

    // Writes the type under TypeKey.
    void WriteType(const Writer& writer) const;
    // Writes the seven access values in the order chat, video, audio, whiteboard, marker, see-all,
    // share-files (marker before see-all, unlike the order the defaults hold them in).
    void WriteCustomValues(const Writer& writer) const;
};

}  // namespace flshared
