#include "Core/Backend/ModelLocator/BackendRootMorva.h"

namespace flmodellocator::Detail {

BackendRootMorva::~BackendRootMorva() = default;

void BackendRootMorva::ShutDown() {
    account.reset();
    optionalBackendObject.reset();
    firstService.reset();
    consoleLauncherHelper.reset();
    behavioralStatisticsHandler.reset();
}

}  // namespace flmodellocator::Detail
