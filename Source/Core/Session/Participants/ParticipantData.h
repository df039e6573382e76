#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"

namespace flhelper {

// The attribute record of one meeting participant: the attributes are the parameters of a command of type 4,
// so that the record can be sent and merged as it is, plus a list of further records that belongs to this
// copy only (a record rebuilt from a command starts with an empty list).
//
// Parameters of the command:
//   1   participant identifier, 8 bytes            100 role flags, u32
//   101 display name, UTF-16LE with terminator     102 one-byte flag
//   104 u32, read as at most 2                     105 packed list of u64 words, 8 bytes each
//   106 access-mode word, u32                      107 optional u32
//   108 narrow text without terminator             121 supported-compression mask, u64
//
// Readers never throw: an absent parameter, or one whose length does not fit its value, reads as the empty
// value or 0. Writers replace a value already stored under the id. No lock: the owner serialises access.
class ParticipantData {
public:
    static constexpr uint8_t CommandType = 4;

    static constexpr uint8_t ParamIdentifier = 1;
    static constexpr uint8_t ParamRoleFlags = 100;
    static constexpr uint8_t ParamName = 101;
    static constexpr uint8_t ParamFlag102 = 102;
    static constexpr uint8_t ParamType = 104;
    static constexpr uint8_t ParamWordList = 105;
    static constexpr uint8_t ParamAccessMode = 106;
    static constexpr uint8_t ParamOptional107 = 107;
    static constexpr uint8_t ParamNarrowText = 108;
    static constexpr uint8_t ParamCompressionMask = 121;

    // The highest value parameter 104 reads as.
    static constexpr uint32_t MaxType = 2;

    // An empty list and a command of type 4 without parameters.
    ParticipantData();
    // An empty list and a copy of the command (whatever its type).
    explicit ParticipantData(const BCommand& command);

    ParticipantData(const ParticipantData&) = default;
    ParticipantData& operator=(const ParticipantData&) = default;
    ParticipantData(ParticipantData&&) noexcept = default;
    ParticipantData& operator=(ParticipantData&&) noexcept = default;
    ~ParticipantData() = default;

    const BCommand& GetCommand() const { return m_command; }

    // --- The list ---
    const std::vector<BCommand>& GetList() const { return m_list; }
    void AddToList(const BCommand& entry) { m_list.push_back(entry); }
    void ClearList() { m_list.clear(); }

    // --- Readers ---
    // Parameter 1 as its 64-bit value; 0 (the invalid identifier) unless exactly 8 bytes.
    uint64_t GetIdentifierValue() const;
    // Parameter 100, 0 when absent or malformed.
    uint32_t GetRoleFlags() const;
    // Parameter 101, empty when absent or malformed.
    std::wstring GetName() const;
    // Parameter 102, false when absent or malformed.
    bool GetFlag102() const;
    // Parameter 104, 0 when absent or malformed; values above MaxType read as MaxType.
    uint32_t GetType() const;
    // Parameter 105, empty when absent or when its length is not a multiple of 8.
    std::vector<uint64_t> GetWordList() const;
    // Parameter 106, 0 when absent or malformed.
    uint32_t GetAccessMode() const;
    // Parameter 107 when it holds exactly 4 bytes.
    std::optional<uint32_t> GetOptional107() const;
    // Parameter 108, empty when absent.
    std::string GetNarrowText() const;
    // Parameter 121, 0 when absent or malformed.
    uint64_t GetCompressionMask() const;

    // --- Writers ---
    void SetIdentifierValue(uint64_t value);
    void SetRoleFlags(uint32_t flags);
    void SetName(const std::wstring& name);
    void SetFlag102(bool value);
    void SetType(uint32_t value);
    // An empty list stores an empty value.
    void SetWordList(const std::vector<uint64_t>& words);
    void SetAccessMode(uint32_t mode);
    void SetOptional107(uint32_t value);
    // An empty text stores an empty value.
    void SetNarrowText(const std::string& text);
    void SetCompressionMask(uint64_t mask);

private:
    std::vector<BCommand> m_list;
    BCommand m_command;
};

}  // namespace flhelper
