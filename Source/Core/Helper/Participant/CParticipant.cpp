#include "Core/Helper/Participant/CParticipant.h"

#include <mutex>

#include "Core/Helper/Participant/AccessMode.h"
#include "Core/Helper/Participant/RoleFlags.h"
#include "Core/Helper/StreamData/StreamDataFactory.h"

namespace flhelper {
namespace {

// The parameters a participant takes over from another participant's data (the name and 107 to 119);
// identity, roles, flags, the 105 list, the access mode and the compression mask never change this way.
bool IsUpdatableParam(uint8_t id) { return id == 101 || (id >= 107 && id <= 119); }

}  // namespace

CParticipant::CParticipant(ParticipantIdentifier identifier, uint32_t roleFlags, const std::wstring& name,
                           std::optional<uint32_t> param107, bool param102, uint32_t param104,
                           const std::vector<uint64_t>& list105, uint32_t accessMode106,
                           const std::string& narrowText108) {
    m_data.SetIdentifierValue(identifier.GetValue());
    m_data.SetRoleFlags(roleFlags);
    m_data.SetName(name);
    if (param107.has_value()) m_data.SetOptional107(*param107);
    m_data.SetFlag102(param102);
    m_data.SetType(param104);
    m_data.SetWordList(list105);
    m_data.SetAccessMode(accessMode106);
    m_data.SetNarrowText(narrowText108);
    m_data.SetCompressionMask(StreamDataFactory::GetSupportedCompressionMask());
}

CParticipant::CParticipant(ParticipantIdentifier identifier) {
    m_data.SetIdentifierValue(identifier.GetValue());
    m_data.SetRoleFlags(0);
    m_data.SetAccessMode(0);
}

CParticipant::CParticipant(const BCommand& command) {
    m_data.SetRoleFlags(static_cast<uint32_t>(ParticipantType::Spectator));
    if (command.GetCommandType() == ParticipantData::CommandType) m_data = ParticipantData(command);
}

CParticipant::CParticipant(const CParticipant& other) {
    std::shared_lock otherLock(other.m_mutex);
    std::unique_lock ownLock(m_mutex);
    m_data = other.m_data;
}

CParticipant::~CParticipant() = default;

ParticipantIdentifier CParticipant::GetAttribute() const {
    std::shared_lock lock(m_mutex);
    return ParticipantIdentifier(m_data.GetIdentifierValue());
}

bool CParticipant::HasParticipantIdentifier() const {
    std::shared_lock lock(m_mutex);
    return ParticipantIdentifier(m_data.GetIdentifierValue()) != InvalidParticipantIdentifier;
}

std::wstring CParticipant::GetName() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetName();
}

std::wstring CParticipant::GetData() const { return GetName(); }

bool CParticipant::GetParam102() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetFlag102();
}

std::optional<uint32_t> CParticipant::GetOptionalParam107() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetOptional107();
}

uint32_t CParticipant::GetRoleFlags() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetRoleFlags();
}

bool CParticipant::HasRole1() const {
    std::shared_lock lock(m_mutex);
    return (m_data.GetRoleFlags() & static_cast<uint32_t>(ParticipantType::Presenter)) != 0;
}

bool CParticipant::HasRole4() const {
    std::shared_lock lock(m_mutex);
    return (m_data.GetRoleFlags() & static_cast<uint32_t>(ParticipantType::Organizer)) != 0;
}

std::string CParticipant::GetNameText() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetNarrowText();
}

uint32_t CParticipant::GetType() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetType();
}

uint64_t CParticipant::GetListEntry(uint32_t index) const {
    std::vector<uint64_t> list;
    {
        std::shared_lock lock(m_mutex);
        list = m_data.GetWordList();
    }
    // Index 0 reads as 0, as an index past the end does: entry 0 is never handed out.
    if (index == 0 || index >= list.size()) return 0;
    return list[index];
}

bool CParticipant::HasListBits(uint32_t index, uint64_t mask) const {
    return (GetListEntry(index) & mask) == mask;
}

bool CParticipant::CheckAccessFlags(uint32_t required) const {
    uint32_t accessMode = 0;
    {
        std::shared_lock lock(m_mutex);
        accessMode = m_data.GetAccessMode();
    }
    return CheckAccessMode(required, accessMode);
}

bool CParticipant::HasRole(uint32_t mask) const {
    std::shared_lock lock(m_mutex);
    return (m_data.GetRoleFlags() & mask) != 0;
}

BCommand CParticipant::GetCommand() const {
    std::shared_lock lock(m_mutex);
    return m_data.GetCommand();
}

void CParticipant::SetRoles(uint32_t roleFlags) {
    std::unique_lock lock(m_mutex);
    m_data.SetRoleFlags(roleFlags);
}

void CParticipant::SetName(const std::wstring& name) {
    std::unique_lock lock(m_mutex);
    m_data.SetName(name);
}

void CParticipant::SetAttribute3(bool value) {
    std::unique_lock lock(m_mutex);
    m_data.SetFlag102(value);
}

void CParticipant::SetAttribute4(uint32_t value) {
    std::unique_lock lock(m_mutex);
    m_data.SetType(value);
}

void CParticipant::SetAttribute2(uint32_t value) {
    std::unique_lock lock(m_mutex);
    m_data.SetOptional107(value);
}

void CParticipant::SetNarrowAttribute(const std::string& text) {
    std::unique_lock lock(m_mutex);
    m_data.SetNarrowText(text);
}

void CParticipant::UpdateFrom(const ParticipantData& other) {
    const BCommand& source = other.GetCommand();
    std::unique_lock lock(m_mutex);
    BCommand merged(m_data.GetCommand());
    for (uint8_t id : source.GetParamIds()) {
        if (!IsUpdatableParam(id)) continue;
        // An empty parameter is taken over as empty.
        merged.AddParamByteArray(id, source.GetParam(id));
    }
    m_data = ParticipantData(merged);
}

}  // namespace flhelper
