#pragma once

#include "Core/Network/StartStatistics/FLProcessWideSetUp.h"

namespace flapplication {

// The report of a changed program version to the infrastructure. The infrastructure connection is not built
// yet: a stand-in it will fill; it only records whether it is set up.
class FLVersionChanged : public FLProcessWideSetUp<FLVersionChanged> {
public:
    FLVersionChanged() = delete;
};

}  // namespace flapplication
