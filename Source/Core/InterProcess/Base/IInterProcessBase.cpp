#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flinterprocessbase {

IInterProcessBase::~IInterProcessBase() = default;

bool IInterProcessBase::IsConnectedTo() const { return false; }

}  // namespace flinterprocessbase
