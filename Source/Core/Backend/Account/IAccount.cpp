#include "Core/Backend/Account/IAccount.h"

namespace flaccount {

IAccount::~IAccount() = default;

}  // namespace flaccount
