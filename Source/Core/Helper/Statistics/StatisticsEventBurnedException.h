#pragma once

#include <string>

#include "Core/Helper/Std/CException.h"

namespace flhelper {

// Thrown for a statistics event kind that was burned (marked unusable), or that is burned after events of
// it were made. The message is the kind's registry key with every 0x1F separator shown as "-", e.g.
// "FL-NET-SESS-STAT".
class StatisticsEventBurnedException : public flstd::CException {
public:
    explicit StatisticsEventBurnedException(const std::string& key);
};

}  // namespace flhelper
