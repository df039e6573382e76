#pragma once

namespace flbasesession {

// The feature of a session that hands the presenter role to another participant. Not built yet: a stand-in
// the session subsystems will fill; the widget view-model factories only pass it on.
class ISessionFeatureChangePresenter {
public:
    virtual ~ISessionFeatureChangePresenter();
};

}  // namespace flbasesession
