#include "Core/InterProcess/Network/IDisconnectReasonManipulator.h"

namespace flnetwork {

IDisconnectReasonManipulator::~IDisconnectReasonManipulator() = default;

}  // namespace flnetwork
