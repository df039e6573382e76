#include "Core/Network/Control/IProductFactory.h"

namespace flnetwork {

IProductFactory::~IProductFactory() = default;

}  // namespace flnetwork
