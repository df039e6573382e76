#pragma once

#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The process-wide receiver of statistics events: it gets each event's tags and serialised message.
class IStatisticsWriter {
public:
    virtual ~IStatisticsWriter() = default;

    // Takes one event; called on the thread that sends the event.
    virtual void WriteEvent(const StatisticsTags& tags, const flstd::ByteArrayWrapper& payload) = 0;
    // Sends what the writer holds.
    virtual void Flush() = 0;
};

}  // namespace flhelper
