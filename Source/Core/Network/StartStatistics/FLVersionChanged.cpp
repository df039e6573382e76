#include "Core/Network/StartStatistics/FLVersionChanged.h"

namespace flapplication {

template class FLProcessWideSetUp<FLVersionChanged>;

}  // namespace flapplication
