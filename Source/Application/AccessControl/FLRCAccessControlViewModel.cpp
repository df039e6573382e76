#include "Application/AccessControl/FLRCAccessControlViewModel.h"

namespace flapplication {

FLRCAccessControlViewModel::~FLRCAccessControlViewModel() = default;

}  // namespace flapplication
