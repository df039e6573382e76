#include "Core/Settings/Shared/IInstantSupportObserver.h"

namespace flinstantsupport {

IInstantSupportObserver::~IInstantSupportObserver() = default;

}  // namespace flinstantsupport
