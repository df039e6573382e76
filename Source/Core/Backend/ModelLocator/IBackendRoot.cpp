#include "Core/Backend/ModelLocator/IBackendRoot.h"

namespace flmodellocator {

IBackendRoot::~IBackendRoot() = default;

}  // namespace flmodellocator
