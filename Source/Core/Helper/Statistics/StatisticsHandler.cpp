#include "Core/Helper/Statistics/StatisticsHandler.h"

#include <mutex>

#include "Core/Helper/Statistics/ProtobufUtils.h"

namespace flhelper {
namespace {

struct HandOver {
    std::mutex mutex;
    std::weak_ptr<IStatisticsWriter> writer;
    std::weak_ptr<IStatisticsConfiguration> configuration;
    StatisticsHandler::ExtraTagsFunction extraTags;
};

// Never destroyed: events may be sent while the process ends.
HandOver& TheHandOver() {
    static HandOver* const handOver = new HandOver();
    return *handOver;
}

}  // namespace

namespace StatisticsHandler {

Statistics::Guard Set(const std::shared_ptr<IStatisticsWriter>& writer,
                      const std::shared_ptr<IStatisticsConfiguration>& configuration) {
    HandOver& handOver = TheHandOver();
    {
        std::lock_guard lock(handOver.mutex);
        handOver.writer = writer;
        handOver.configuration = configuration;
    }
    return Statistics::Guard{writer, writer};
}

void Register(ExtraTagsFunction extraTags) {
    HandOver& handOver = TheHandOver();
    std::lock_guard lock(handOver.mutex);
    handOver.extraTags = std::move(extraTags);
}

void Unregister() {
    ExtraTagsFunction released;
    HandOver& handOver = TheHandOver();
    std::lock_guard lock(handOver.mutex);
    // The function is destroyed after the lock is left: it may hold what it reads the tags from.
    released.swap(handOver.extraTags);
}

void Unregister(Statistics::Guard& guard) {
    guard.writer.reset();
    Unregister();
}

void ResetForTests() {
    HandOver& handOver = TheHandOver();
    std::lock_guard lock(handOver.mutex);
    handOver.writer.reset();
    handOver.configuration.reset();
    handOver.extraTags = nullptr;
}

}  // namespace StatisticsHandler

void SendStatisticsEvent(const StatisticsEvent& event, const google::protobuf::MessageLite& message) {
    std::shared_ptr<IStatisticsWriter> writer;
    std::shared_ptr<IStatisticsConfiguration> configuration;
    StatisticsHandler::ExtraTagsFunction extraTags;
    {
        HandOver& handOver = TheHandOver();
        std::lock_guard lock(handOver.mutex);
        writer = handOver.writer.lock();
        configuration = handOver.configuration.lock();
        extraTags = handOver.extraTags;
    }
    if (!writer || !configuration) return;
    if (!configuration->IsEventEnabled(event)) return;

    StatisticsTags tags = event.GetTags();
    if (extraTags) {
        // insert keeps an entry the event already has.
        for (auto& entry : extraTags()) tags.insert(std::move(entry));
    }

    bool converted = false;
    const flstd::ByteArrayWrapper payload = Statistics::ConvertToByteArray(message, converted);
    if (!converted) return;
    writer->WriteEvent(tags, payload);
}

}  // namespace flhelper
