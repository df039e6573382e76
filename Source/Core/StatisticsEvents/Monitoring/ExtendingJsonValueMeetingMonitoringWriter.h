#pragma once

#include <memory>

#include "Core/StatisticsEvents/Monitoring/IJsonMonitoringMessageExtender.h"
#include "Core/StatisticsEvents/Monitoring/IJsonValueMeetingMonitoringWriter.h"

namespace flmeetingmonitoring {

// Passes each record through its extender, then to the next writer. Without an extender the record passes
// unchanged; a record the extender turns into null goes no further.
class ExtendingJsonValueMeetingMonitoringWriter : public IJsonValueMeetingMonitoringWriter {
public:
    ExtendingJsonValueMeetingMonitoringWriter(std::shared_ptr<IJsonValueMeetingMonitoringWriter> next,
                                              std::unique_ptr<IJsonMonitoringMessageExtender> extender);

    void Write(const Json::Value& value) override;

    // Replaces the extender (the old one is destroyed). Meant for the chain's set-up, before anyone
    // writes: the writer does not guard its extender against concurrent writes.
    void SetExtender(std::unique_ptr<IJsonMonitoringMessageExtender> extender);

private:
    std::shared_ptr<IJsonValueMeetingMonitoringWriter> m_next;
    std::unique_ptr<IJsonMonitoringMessageExtender> m_extender;
};

}  // namespace flmeetingmonitoring
