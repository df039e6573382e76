#include "Core/StatisticsEvents/Events/ClientStatisticsEvent.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Core/Helper/Std/CException.h"

namespace flclientstatistics {
namespace {

constexpr std::array<std::string_view, 17> kLibraries = {"CB",   "CHAT", "D",       "DT",  "GUI",  "GUIB",
                                                         "GUIH", "NET",  "PL",      "SH",  "PLUM", "APP",
                                                         "UIM",  "PI",   "SIGHTRA", "KOB", "IOT"};

}  // namespace

const char* const ClientStatisticsEvent::kProduct = "FL";

// The base registers first, as it would for any event: a burned identifier is refused before the
// library is looked at.
ClientStatisticsEvent::ClientStatisticsEvent(const std::string& library, const std::string& group,
                                             const std::string& event)
    : flhelper::StatisticsEvent(kProduct, library, group, event) {
    if (std::find(kLibraries.begin(), kLibraries.end(), library) == kLibraries.end()) {
        throw flstd::CException("Unexpected library " + library);
    }
}

ClientStatisticsEvent::~ClientStatisticsEvent() = default;

}  // namespace flclientstatistics
