#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>

namespace fltracing {

// The base of a timing trace record: what kind of record it is and when it was made. The derived record
// knows its own figure and how to write itself to the log.
class ITraceData {
public:
    // The time stamp is set by the creator (UTC, microsecond resolution).
    ITraceData(int32_t kind, const boost::posix_time::ptime& timeStamp);

    ITraceData(const ITraceData&) = delete;
    ITraceData& operator=(const ITraceData&) = delete;

    // The record's numeric figure.
    virtual int64_t GetValue() const = 0;
    // Writes the record's log line.
    virtual void WriteToLog() const = 0;

    virtual ~ITraceData() = default;

    int32_t GetKind() const { return m_kind; }
    const boost::posix_time::ptime& GetTimeStamp() const { return m_timeStamp; }

private:
    const int32_t m_kind;
    const boost::posix_time::ptime m_timeStamp;
};

}  // namespace fltracing
