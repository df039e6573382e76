#pragma once

#include <string>

#include "Core/Helper/Statistics/StatisticsEvent.h"

namespace flclientstatistics {

// The readable identifier of an event: product, library, group and event codes joined by "-", as in
// "FL-NET-SESS-STAT" (the form in which the schema names the events of its messages).
std::string GetEventIdentifier(const flhelper::StatisticsEvent& event);

}  // namespace flclientstatistics
