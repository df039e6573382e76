#pragma once

#include <cstdint>
#include <string>

#include "Application/Core/CallLog.h"
#include "Core/Session/ConnectParam/ICommonParticipantManager.h"

namespace fltest {

// A participant manager that answers the display-name queries with texts made from their arguments and
// records each query on the call log ("GetParticipantDisplayName(<id>,<flags>)",
// "GetRemotePartnerDisplayName(<flags>)").
class RecordingParticipantManager : public flshared::ICommonParticipantManager {
public:
    explicit RecordingParticipantManager(CallLog& log) : m_log(log) {}

    std::wstring GetParticipantDisplayName(uint64_t participantId, uint32_t displayFlags) const override {
        m_log.Add("GetParticipantDisplayName(" + std::to_string(participantId) + "," +
                  std::to_string(displayFlags) + ")");
        return L"participant " + std::to_wstring(participantId);
    }
    std::wstring GetRemotePartnerDisplayName(uint32_t displayFlags) const override {
        m_log.Add("GetRemotePartnerDisplayName(" + std::to_string(displayFlags) + ")");
        return L"remote partner";
    }

private:
    CallLog& m_log;
};

}  // namespace fltest
