#pragma once

#include <memory>

#include "Core/StatisticsEvents/Monitoring/IJsonValueMeetingMonitoringWriter.h"
#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoring.h"

namespace flmeetingmonitoring {

// The end of the writers: turns a record into one line of compact JSON text and hands it to the
// monitoring. A null record is dropped.
class SinkingJsonValueMeetingMonitoringWriter : public IJsonValueMeetingMonitoringWriter {
public:
    explicit SinkingJsonValueMeetingMonitoringWriter(std::shared_ptr<IMeetingMonitoring> monitoring);

    void Write(const Json::Value& value) override;

private:
    std::shared_ptr<IMeetingMonitoring> m_monitoring;
};

}  // namespace flmeetingmonitoring
