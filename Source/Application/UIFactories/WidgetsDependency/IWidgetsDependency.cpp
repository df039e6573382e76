#include "Application/UIFactories/WidgetsDependency/IWidgetsDependency.h"

namespace fluimodels {

IWidgetsDependency::~IWidgetsDependency() = default;

}  // namespace fluimodels
