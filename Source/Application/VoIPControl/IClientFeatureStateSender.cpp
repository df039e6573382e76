#include "Application/VoIPControl/IClientFeatureStateSender.h"

namespace flmultimedia {

IClientFeatureStateSender::~IClientFeatureStateSender() = default;

}  // namespace flmultimedia
