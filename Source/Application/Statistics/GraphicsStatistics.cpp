#include "Application/Statistics/GraphicsStatistics.h"

#include "Application/Statistics/GraphicsStatisticsOSX.h"

namespace flgui {

GraphicsStatistics::~GraphicsStatistics() = default;

void GraphicsStatistics::Init() { GraphicsStatisticsOSX::Init(); }

}  // namespace flgui
