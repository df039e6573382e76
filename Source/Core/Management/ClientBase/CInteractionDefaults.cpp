#include "Core/Management/ClientBase/CInteractionDefaults.h"

#include <boost/format.hpp>
#include <optional>

namespace flclientbase {
namespace {

constexpr uint8_t ParamNestedVersion = 101;
constexpr uint32_t NestedVersion = 3;
constexpr uint8_t ParamNestedMarker = 100;
constexpr uint8_t NestedMarker = 239;

void ReadInto(const flhelper::BCommand& command, uint8_t id, int32_t& field) {
    if (const std::optional<uint32_t> value = command.GetParamUInt32Optional(id))
        field = static_cast<int32_t>(*value);
}

}  // namespace

CInteractionDefaults::CInteractionDefaults(int32_t type) : m_type(type) {}

CInteractionDefaults::CInteractionDefaults(uint8_t paramId, const flhelper::BCommand& outer) {
    if (!outer.HasParam(paramId)) return;
    flhelper::BCommand nested;
    nested.DeserializeByteArray(outer.GetParam(paramId));
    ReadFromCommand(nested);
}

void CInteractionDefaults::ReadFromCommand(const flhelper::BCommand& command) {
    *this = CInteractionDefaults();
    ReadInto(command, ParamType, m_type);
    ReadInto(command, ParamChatAccess, m_chatAccess);
    ReadInto(command, ParamVideoAccess, m_videoAccess);
    ReadInto(command, ParamAudioAccess, m_audioAccess);
    ReadInto(command, ParamWhiteboardAccess, m_whiteboardAccess);
    ReadInto(command, ParamSeeAllParticipantsAccess, m_seeAllParticipantsAccess);
    ReadInto(command, ParamMarkerAccess, m_markerAccess);
    ReadInto(command, ParamShareFilesAccess, m_shareFilesAccess);
}

void CInteractionDefaults::WriteToBCommand(flhelper::BCommand& command) const {
    command.AddParamUInt32(ParamType, static_cast<uint32_t>(m_type));
    command.AddParamUInt32(ParamChatAccess, static_cast<uint32_t>(m_chatAccess));
    command.AddParamUInt32(ParamVideoAccess, static_cast<uint32_t>(m_videoAccess));
    command.AddParamUInt32(ParamAudioAccess, static_cast<uint32_t>(m_audioAccess));
    command.AddParamUInt32(ParamWhiteboardAccess, static_cast<uint32_t>(m_whiteboardAccess));
    command.AddParamUInt32(ParamSeeAllParticipantsAccess, static_cast<uint32_t>(m_seeAllParticipantsAccess));
    command.AddParamUInt32(ParamMarkerAccess, static_cast<uint32_t>(m_markerAccess));
    command.AddParamUInt32(ParamShareFilesAccess, static_cast<uint32_t>(m_shareFilesAccess));
}

void CInteractionDefaults::EmbedInCommand(flhelper::BCommand& outer, uint8_t paramId) const {
    flhelper::BCommand nested(EmbeddedCommandType, EmbeddedCommandClass);
    nested.AddParamUInt32(ParamNestedVersion, NestedVersion);
    nested.AddParamUInt8(ParamNestedMarker, NestedMarker);
    WriteToBCommand(nested);
    outer.AddParamByteArray(paramId, nested.Serialize());
}

void CInteractionDefaults::SetIfCustom(int32_t& field, int32_t value) {
    if (m_type == CustomType) field = value;
}

void CInteractionDefaults::SetChatAccess(int32_t value) { SetIfCustom(m_chatAccess, value); }
void CInteractionDefaults::SetVideoAccess(int32_t value) { SetIfCustom(m_videoAccess, value); }
void CInteractionDefaults::SetAudioAccess(int32_t value) { SetIfCustom(m_audioAccess, value); }
void CInteractionDefaults::SetWhiteboardAccess(int32_t value) { SetIfCustom(m_whiteboardAccess, value); }
void CInteractionDefaults::SetMarkerAccess(int32_t value) { SetIfCustom(m_markerAccess, value); }
void CInteractionDefaults::SetSeeAllParticipantsAccess(int32_t value) {
    SetIfCustom(m_seeAllParticipantsAccess, value);
}
void CInteractionDefaults::SetShareFilesAccess(int32_t value) { SetIfCustom(m_shareFilesAccess, value); }

std::wstring CInteractionDefaults::ToString() const {
    return (boost::wformat(L"CInteractionDefaults = (%1%) [ %2%,%3%,%4%,%5%,%6%,%7%,%8%]") % m_type %
            m_audioAccess % m_chatAccess % m_markerAccess % m_seeAllParticipantsAccess % m_shareFilesAccess %
            m_videoAccess % m_whiteboardAccess)
        .str();
}

}  // namespace flclientbase
