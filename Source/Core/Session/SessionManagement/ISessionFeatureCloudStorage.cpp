#include "Core/Session/SessionManagement/ISessionFeatureCloudStorage.h"

namespace flbasesession {

ISessionFeatureCloudStorage::~ISessionFeatureCloudStorage() = default;

}  // namespace flbasesession
