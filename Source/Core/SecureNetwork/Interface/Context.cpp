#include "Core/SecureNetwork/Interface/Context.h"

namespace flsecurenetwork {

Context::ValueBase::~ValueBase() = default;

}  // namespace flsecurenetwork
