#include "Core/Http/Trace/ITraceData.h"

namespace fltracing {

ITraceData::ITraceData(int32_t kind, const boost::posix_time::ptime& timeStamp)
    : m_kind(kind), m_timeStamp(timeStamp) {}

}  // namespace fltracing
