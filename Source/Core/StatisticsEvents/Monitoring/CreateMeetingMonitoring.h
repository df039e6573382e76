#pragma once

#include <memory>
#include <string>

#include "Core/StatisticsEvents/Monitoring/IJsonValueMeetingMonitoringWriter.h"

namespace flmeetingsession {
class MeetingSessionInformation;
}

namespace flsettings {
class ISettings;
}

namespace flmeetingmonitoring {

// The name of the monitoring file in the log directory.
inline constexpr char MeetingMonitoringFileName[] = "Gathra_MeetingMonitoring.log";

// Makes a meeting's monitoring chain and answers its outermost writer; reporters build their own writers
// on top of it. Each record written reaches, as one line of compact JSON with the meeting's, participant's
// and client's identity and two time stamps added:
//  - the monitoring provider, when "MeetingMonitoringLevelCloud" is not 0 (over the process-wide secure
//    network, which must be installed then: GetGlobalSecureNetwork throws otherwise);
//  - "Gathra_MeetingMonitoring.log" in the log directory, when "MeetingMonitoringLevelFile" is not 0 and
//    the file can be opened (silently left out otherwise, also when there is no log directory).
// With both levels 0 records are dropped at the end of the chain. The settings are held weakly by the
// chain: once they are gone "ClientIPAddress" is no longer added. Null settings count as levels 0.
std::unique_ptr<IJsonValueMeetingMonitoringWriter> CreateMeetingMonitoring(
    const flmeetingsession::MeetingSessionInformation& session,
    const std::shared_ptr<flsettings::ISettings>& settings);

// "ParticipantID" of the local participant whose identifier has this low half: the half widened with sign
// to 64 bits, written as an unsigned decimal number (the form the monitoring backend reads).
std::wstring MeetingMonitoringParticipantIdText(uint32_t lowHalf);

}  // namespace flmeetingmonitoring
