#include "Core/SecureNetwork/Interface/ContextKeyBase.h"

#include "Core/Helper/Uuid/UuidUtils.h"

namespace flsecurenetwork {

ContextKeyBase::ContextKeyBase() : m_id(GenerateRandomUuid()) {}

ContextKeyBase::~ContextKeyBase() = default;

}  // namespace flsecurenetwork
