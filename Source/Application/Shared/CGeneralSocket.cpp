#include "Application/Shared/CGeneralSocket.h"

namespace flshared {

CGeneralSocket::~CGeneralSocket() = default;

}  // namespace flshared
