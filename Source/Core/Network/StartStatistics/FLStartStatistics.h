#pragma once

#include "Core/Network/StartStatistics/FLProcessWideSetUp.h"

namespace flapplication {

// The report of this process's start to the infrastructure. The infrastructure connection is not built yet: a
// stand-in it will fill; it only records whether it is set up.
class FLStartStatistics : public FLProcessWideSetUp<FLStartStatistics> {
public:
    FLStartStatistics() = delete;
};

}  // namespace flapplication
