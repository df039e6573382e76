#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"

namespace flclientbase {

// The meeting's default rights for participants (chat, video, audio, whiteboard, marker, seeing all
// participants, sharing files). The user-interface side fills them from the user's settings with type 2
// (custom) and carries them to the network side nested in another command.
//
// Nested command: type 11, class 6, parameter 101 = 3 (u32), 100 = 239 (u8), then 191 (type) and 192 to
// 198 (chat, video, audio, whiteboard, see-all, marker, share-files), each a u32.
class CInteractionDefaults {
public:
    static constexpr uint8_t EmbeddedCommandType = 11;
    static constexpr uint8_t EmbeddedCommandClass = 6;
    static constexpr int32_t CustomType = 2;
    static constexpr int32_t DefaultAccess = 1;

    static constexpr uint8_t ParamType = 191;
    static constexpr uint8_t ParamChatAccess = 192;
    static constexpr uint8_t ParamVideoAccess = 193;
    static constexpr uint8_t ParamAudioAccess = 194;
    static constexpr uint8_t ParamWhiteboardAccess = 195;
    static constexpr uint8_t ParamSeeAllParticipantsAccess = 196;
    static constexpr uint8_t ParamMarkerAccess = 197;
    static constexpr uint8_t ParamShareFilesAccess = 198;

    // Type 0, every access value 1.
    CInteractionDefaults() = default;
    // The given type with every access value 1; only type 2 (custom) lets the setters change them.
    explicit CInteractionDefaults(int32_t type);
    // Reads the nested command stored as parameter `paramId` of `outer`; without that parameter the
    // defaults stay. Bytes that do not parse as a command throw the command parser's flstd::CException.
    CInteractionDefaults(uint8_t paramId, const flhelper::BCommand& outer);
    virtual ~CInteractionDefaults() = default;

    CInteractionDefaults(const CInteractionDefaults&) = default;
    CInteractionDefaults& operator=(const CInteractionDefaults&) = default;

    // Resets every field to its default, then takes each of parameters 191 to 198 that holds 4 bytes.
    void ReadFromCommand(const flhelper::BCommand& command);
    // Adds parameters 191 to 198 (u32) from the fields.
    void WriteToBCommand(flhelper::BCommand& command) const;
    // Builds the nested command, serialises it and stores the bytes as parameter `paramId` of `outer`.
    void EmbedInCommand(flhelper::BCommand& outer, uint8_t paramId) const;

    // The setters change their value only while the type is 2 (custom).
    void SetChatAccess(int32_t value);
    void SetVideoAccess(int32_t value);
    void SetAudioAccess(int32_t value);
    void SetWhiteboardAccess(int32_t value);
    void SetMarkerAccess(int32_t value);
    void SetSeeAllParticipantsAccess(int32_t value);
    void SetShareFilesAccess(int32_t value);

    int32_t GetType() const { return m_type; }
    int32_t GetChatAccess() const { return m_chatAccess; }
    int32_t GetVideoAccess() const { return m_videoAccess; }
    int32_t GetAudioAccess() const { return m_audioAccess; }
    int32_t GetWhiteboardAccess() const { return m_whiteboardAccess; }
    int32_t GetSeeAllParticipantsAccess() const { return m_seeAllParticipantsAccess; }
    int32_t GetMarkerAccess() const { return m_markerAccess; }
    int32_t GetShareFilesAccess() const { return m_shareFilesAccess; }

    // "CInteractionDefaults = (<type>) [ a,c,m,s,f,v,w]": the values in the alphabetical order of their
    // names (audio, chat, marker, see-all, share-files, video, whiteboard).
    std::wstring ToString() const;

private:
    void SetIfCustom(int32_t& field, int32_t value);

    int32_t m_type = 0;
    int32_t m_chatAccess = DefaultAccess;
    int32_t m_videoAccess = DefaultAccess;
    int32_t m_audioAccess = DefaultAccess;
    int32_t m_whiteboardAccess = DefaultAccess;
    int32_t m_seeAllParticipantsAccess = DefaultAccess;
    int32_t m_markerAccess = DefaultAccess;
    int32_t m_shareFilesAccess = DefaultAccess;
};

}  // namespace flclientbase
