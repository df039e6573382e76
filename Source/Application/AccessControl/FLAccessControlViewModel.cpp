#include "Application/AccessControl/FLAccessControlViewModel.h"

namespace flapplication {

FLAccessControlViewModel::~FLAccessControlViewModel() = default;

}  // namespace flapplication
