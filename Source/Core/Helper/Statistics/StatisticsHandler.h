#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Statistics/IStatisticsConfiguration.h"
#include "Core/Helper/Statistics/IStatisticsWriter.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsGuard.h"

namespace google::protobuf {
class MessageLite;
}

// The process-wide hand-over point between the components that record statistics events and the statistics
// handler the application installs. The references are set during start-up and read on any thread.
namespace flhelper {
namespace StatisticsHandler {

// Yields tags added to every event (the default header); an event's own tags win over them.
using ExtraTagsFunction = std::function<StatisticsTags()>;

// Stores weak references to the writer and the configuration (replacing earlier ones) and returns a guard
// holding the writer. Without a configuration nothing is sent.
Statistics::Guard Set(const std::shared_ptr<IStatisticsWriter>& writer,
                      const std::shared_ptr<IStatisticsConfiguration>& configuration);

// Installs the function that yields the extra tags (replacing an earlier one).
void Register(ExtraTagsFunction extraTags);
// Removes the extra-tags function.
void Unregister();
// Releases the guard's strong writer reference (the guard itself stays) and removes the extra-tags function.
void Unregister(Statistics::Guard& guard);

// Tests only: forgets writer, configuration and extra-tags function.
void ResetForTests();

}  // namespace StatisticsHandler

// Hands the event and its message to the installed writer: nothing happens when the writer or the
// configuration is gone or the configuration declines the event. The writer gets the event's tags plus every
// extra tag whose key the event does not have, and the serialised message; a message that cannot be
// serialised is not sent. Runs on the caller's thread.
void SendStatisticsEvent(const StatisticsEvent& event, const google::protobuf::MessageLite& message);

}  // namespace flhelper
