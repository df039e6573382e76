#include "Core/InterProcess/GUI/IIntraProcessEndpoint.h"

namespace flinterprocessbase {

IIntraProcessEndpoint::~IIntraProcessEndpoint() = default;

}  // namespace flinterprocessbase
