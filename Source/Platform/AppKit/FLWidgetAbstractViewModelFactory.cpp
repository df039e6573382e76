#include "Platform/AppKit/FLWidgetAbstractViewModelFactory.h"

namespace flplatform {

FLWidgetAbstractViewModelFactory::~FLWidgetAbstractViewModelFactory() = default;

}  // namespace flplatform
