#include "Application/Permissions/IOSPermissionsViewModelFactory.h"

namespace flapplication {

IOSPermissionsViewModelFactory::~IOSPermissionsViewModelFactory() = default;

}  // namespace flapplication
