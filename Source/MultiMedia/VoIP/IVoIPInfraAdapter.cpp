#include "MultiMedia/VoIP/IVoIPInfraAdapter.h"

namespace flmultimedia {

IVoIPInfraAdapter::~IVoIPInfraAdapter() = default;

}  // namespace flmultimedia
