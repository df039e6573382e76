#include "Core/Backend/Account/IAccountSession.h"

namespace flaccount {

IAccountSession::~IAccountSession() = default;

}  // namespace flaccount
