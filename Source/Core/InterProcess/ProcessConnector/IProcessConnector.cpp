#include "Core/InterProcess/ProcessConnector/IProcessConnector.h"

namespace flprocessconnector {

IProcessConnector::~IProcessConnector() = default;

}  // namespace flprocessconnector
