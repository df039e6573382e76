#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Participant/ParticipantIdentifier.h"
#include "Core/Session/Participants/ParticipantData.h"

namespace flhelper {

// The thread-safe record of one known participant. Its attributes are the parameters of a command of type 4
// (see ParticipantData), so the record can be sent and merged as it is.
//
// Any thread may use a participant: readers share the lock, writers and UpdateFrom hold it exclusively, and
// every value handed out is a copy. The meeting transport derives its own participant type from this one.
class CParticipant {
public:
    // Writes 1 = the identifier, 100 = the roles, 101 = the name, 107 (only when `param107` holds a value),
    // 102, 104, 105, 106, 108, and 121 = the supported-compression mask of the stream compressors.
    CParticipant(ParticipantIdentifier identifier, uint32_t roleFlags, const std::wstring& name,
                 std::optional<uint32_t> param107, bool param102, uint32_t param104,
                 const std::vector<uint64_t>& list105, uint32_t accessMode106,
                 const std::string& narrowText108);
    // Writes 1 = the identifier, 100 = 0 and 106 = 0.
    explicit CParticipant(ParticipantIdentifier identifier);
    // A received participant command. The record starts as a Spectator (100 = 2); a command of type 4 then
    // replaces the whole record, so every parameter, the roles included, comes from the command. A command
    // of another type leaves the record with only 100 = 2.
    explicit CParticipant(const BCommand& command);
    // Copies the other record's list and command under its shared lock.
    CParticipant(const CParticipant& other);
    CParticipant& operator=(const CParticipant&) = delete;
    virtual ~CParticipant();

    // --- Readers (shared lock) ---
    // Parameter 1; the invalid identifier when absent or not 8 bytes.
    ParticipantIdentifier GetAttribute() const;
    // Parameter 1 differs from the invalid identifier.
    bool HasParticipantIdentifier() const;
    // Parameter 101.
    std::wstring GetName() const;
    // A copy of the name (parameter 101): the text participant lists sort by.
    std::wstring GetData() const;
    // Parameter 102.
    bool GetParam102() const;
    // Parameter 107 when present.
    std::optional<uint32_t> GetOptionalParam107() const;
    // Parameter 100.
    uint32_t GetRoleFlags() const;
    // Role flag 1 (Presenter).
    bool HasRole1() const;
    // Role flag 4 (Organizer).
    bool HasRole4() const;
    // Parameter 108.
    std::string GetNameText() const;
    // Parameter 104, at most 2.
    uint32_t GetType() const;
    // Entry `index` of the parameter-105 list; 0 for index 0 and for an index at or beyond the list's length.
    uint64_t GetListEntry(uint32_t index) const;
    // Every bit of `mask` is set in GetListEntry(index).
    bool HasListBits(uint32_t index, uint64_t mask) const;
    // CheckAccessMode(required, parameter 106).
    bool CheckAccessFlags(uint32_t required) const;
    // The role flags and the mask share a bit.
    virtual bool HasRole(uint32_t mask) const;
    // A copy of the whole command.
    virtual BCommand GetCommand() const;

    // --- Writers (exclusive lock), each replacing the parameter's value ---
    void SetRoles(uint32_t roleFlags);
    void SetName(const std::wstring& name);
    void SetAttribute3(bool value);
    void SetAttribute4(uint32_t value);
    void SetAttribute2(uint32_t value);
    void SetNarrowAttribute(const std::string& text);

    // Takes over the descriptive parameters of the other data (101 and 107 to 119), replacing or adding them
    // (an empty one is taken as empty); all other parameters of this record stay, and those of the other
    // data are ignored. The list becomes empty.
    virtual void UpdateFrom(const ParticipantData& other);

private:
    mutable std::shared_mutex m_mutex;
    ParticipantData m_data;
};

}  // namespace flhelper
