#pragma once

#include <string>

#include "Core/Helper/Statistics/StatisticsEvent.h"

namespace flclientstatistics {

// A statistics event of this client: product code "FL" and one of the client's library codes.
class ClientStatisticsEvent : public flhelper::StatisticsEvent {
public:
    // Registers the event like flhelper::StatisticsEvent does, then checks the library code (exact,
    // case-sensitive). Throws flstd::CException "Unexpected library <code>" for a library code the client
    // does not use, and flhelper::StatisticsEventBurnedException for a burned identifier.
    ClientStatisticsEvent(const std::string& library, const std::string& group, const std::string& event);
    ~ClientStatisticsEvent() override;

    ClientStatisticsEvent(const ClientStatisticsEvent&) = default;
    ClientStatisticsEvent& operator=(const ClientStatisticsEvent&) = default;

    // The product code of every event of this client.
    static const char* const kProduct;
};

}  // namespace flclientstatistics
