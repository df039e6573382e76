#include "Core/Network/StartStatistics/FLStartStatistics.h"

namespace flapplication {

template class FLProcessWideSetUp<FLStartStatistics>;

}  // namespace flapplication
