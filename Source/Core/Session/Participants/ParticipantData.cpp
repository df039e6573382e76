#include "Core/Session/Participants/ParticipantData.h"

#include <algorithm>

namespace flhelper {

ParticipantData::ParticipantData() : m_command(CommandType) {}

ParticipantData::ParticipantData(const BCommand& command) : m_command(command) {}

uint64_t ParticipantData::GetIdentifierValue() const {
    return m_command.GetParamUInt64(ParamIdentifier).second;
}

uint32_t ParticipantData::GetRoleFlags() const { return m_command.GetParamUInt32(ParamRoleFlags).second; }

std::wstring ParticipantData::GetName() const { return m_command.GetParamString(ParamName).second; }

bool ParticipantData::GetFlag102() const { return m_command.GetParamBool(ParamFlag102).second; }

uint32_t ParticipantData::GetType() const {
    return std::min(m_command.GetParamUInt32(ParamType).second, MaxType);
}

std::vector<uint64_t> ParticipantData::GetWordList() const {
    const flstd::ByteArrayWrapper bytes = m_command.GetParam(ParamWordList);
    const uint64_t length = bytes.GetLength();
    if (length == 0 || length % 8 != 0) return {};
    std::vector<uint64_t> words;
    words.reserve(length / 8);
    const uint8_t* data = bytes.GetData();
    for (uint64_t offset = 0; offset < length; offset += 8) {
        uint64_t word = 0;
        for (int i = 7; i >= 0; --i) word = (word << 8) | data[offset + i];
        words.push_back(word);
    }
    return words;
}

uint32_t ParticipantData::GetAccessMode() const { return m_command.GetParamUInt32(ParamAccessMode).second; }

std::optional<uint32_t> ParticipantData::GetOptional107() const {
    return m_command.GetParamUInt32Optional(ParamOptional107);
}

std::string ParticipantData::GetNarrowText() const {
    return m_command.GetParamNarrowString(ParamNarrowText).second;
}

uint64_t ParticipantData::GetCompressionMask() const {
    return m_command.GetParamUInt64(ParamCompressionMask).second;
}

void ParticipantData::SetIdentifierValue(uint64_t value) { m_command.AddParamUInt64(ParamIdentifier, value); }

void ParticipantData::SetRoleFlags(uint32_t flags) { m_command.AddParamUInt32(ParamRoleFlags, flags); }

void ParticipantData::SetName(const std::wstring& name) { m_command.AddParamString(ParamName, name); }

void ParticipantData::SetFlag102(bool value) { m_command.AddParamBool(ParamFlag102, value); }

void ParticipantData::SetType(uint32_t value) { m_command.AddParamUInt32(ParamType, value); }

void ParticipantData::SetWordList(const std::vector<uint64_t>& words) {
    if (words.empty()) {
        m_command.AddEmptyParam(ParamWordList);
        return;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(words.size() * 8);
    for (uint64_t word : words) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    m_command.AddParam(ParamWordList, bytes.data(), bytes.size());
}

void ParticipantData::SetAccessMode(uint32_t mode) { m_command.AddParamUInt32(ParamAccessMode, mode); }

void ParticipantData::SetOptional107(uint32_t value) { m_command.AddParamUInt32(ParamOptional107, value); }

void ParticipantData::SetNarrowText(const std::string& text) {
    m_command.AddParamNarrowStringAllowEmpty(ParamNarrowText, text);
}

void ParticipantData::SetCompressionMask(uint64_t mask) {
    m_command.AddParamUInt64(ParamCompressionMask, mask);
}

}  // namespace flhelper
