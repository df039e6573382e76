#include "Core/InterProcess/Base/IInterProcessBase.h"

namespace flinterprocessbase {

IInterProcessBase::~IInterProcessBase() = default;

}  // namespace flinterprocessbase
