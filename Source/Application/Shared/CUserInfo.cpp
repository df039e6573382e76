#include "Application/Shared/CUserInfo.h"

namespace flshared {

CUserInfo::~CUserInfo() = default;

}  // namespace flshared
