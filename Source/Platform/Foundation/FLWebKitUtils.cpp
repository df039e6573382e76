#include "Platform/Foundation/FLWebKitUtils.h"

namespace flplatform {

std::string FLWebKitUtils::safariWebKitVersion() { return {}; }

std::string FLWebKitUtils::embeddedWebKitVersion() { return {}; }

}  // namespace flplatform
