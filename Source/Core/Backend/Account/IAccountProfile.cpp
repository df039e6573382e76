#include "Core/Backend/Account/IAccountProfile.h"

namespace flaccount {

IAccountProfile::~IAccountProfile() = default;

}  // namespace flaccount
