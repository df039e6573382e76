#include "Core/Backend/CreativeSystem/ICreativeBackend.h"

namespace flcreativesystem {

ICreativeBackend::~ICreativeBackend() = default;

}  // namespace flcreativesystem
