#include "Application/Permissions/IOSPermissionsViewModel.h"

namespace flapplication {

IOSPermissionsViewModel::~IOSPermissionsViewModel() = default;

}  // namespace flapplication
