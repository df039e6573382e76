#pragma once

#include <memory>

#include "Core/Session/SessionManagement/IServerFeatureState.h"

namespace flbasesession {

// An optional feature of an incoming session that the session's feature factory may add. This edition's
// factory makes none; the back-monitor widget reads its state and the video widget takes the feature.
class IOptionalServerFeature {
public:
    virtual ~IOptionalServerFeature();

    // The feature's state value; may be empty.
    virtual std::shared_ptr<IServerFeatureState> GetFeatureState() const = 0;
};

}  // namespace flbasesession
