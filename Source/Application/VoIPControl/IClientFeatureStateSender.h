#pragma once

namespace flmultimedia {

// Tells the service process the client's online state and feature words (the voice side's client feature
// state). The process-wide sender is installed by whoever owns the voice control; see SendClientFeatureState.
class IClientFeatureStateSender {
public:
    virtual ~IClientFeatureStateSender();

    // With `includeHideFlag` the state carries the "HideOnlineStateOfFL" setting as well.
    virtual void SendClientFeatureState(bool includeHideFlag) = 0;

protected:
    IClientFeatureStateSender() = default;
    IClientFeatureStateSender(const IClientFeatureStateSender&) = default;
    IClientFeatureStateSender& operator=(const IClientFeatureStateSender&) = default;
};

}  // namespace flmultimedia
