#include "Application/Shared/IGeneralSocket.h"

namespace flshared {

IGeneralSocket::~IGeneralSocket() = default;

}  // namespace flshared
