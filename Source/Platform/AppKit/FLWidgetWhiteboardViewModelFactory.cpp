#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactory.h"

namespace flplatform {

FLWidgetWhiteboardViewModelFactory::~FLWidgetWhiteboardViewModelFactory() = default;

}  // namespace flplatform
