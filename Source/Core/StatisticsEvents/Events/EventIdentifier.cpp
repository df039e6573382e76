#include "Core/StatisticsEvents/Events/EventIdentifier.h"

namespace flclientstatistics {

std::string GetEventIdentifier(const flhelper::StatisticsEvent& event) {
    const flhelper::StatisticsTags& tags = event.GetTags();
    return tags.at("N") + "-" + tags.at("L") + "-" + tags.at("G") + "-" + tags.at("E");
}

}  // namespace flclientstatistics
