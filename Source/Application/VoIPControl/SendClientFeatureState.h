#pragma once

#include <memory>

#include "Application/VoIPControl/IClientFeatureStateSender.h"

// Hands the client feature state to the process-wide sender; nothing happens while none is installed. Any
// thread may call.
void SendClientFeatureState(bool includeHideFlag);

namespace flmultimedia {

// The process-wide sender: installing one (an empty pointer removes it) and a copy of the current one.
void SetClientFeatureStateSender(std::shared_ptr<IClientFeatureStateSender> sender);
std::shared_ptr<IClientFeatureStateSender> GetClientFeatureStateSender();

}  // namespace flmultimedia
