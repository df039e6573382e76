#pragma once

namespace flbasesession {

// The cloud-storage feature of a session. Not built yet: a stand-in the session subsystems will
// fill; the widget view-model factories only pass it on.
class ISessionFeatureCloudStorage {
public:
    virtual ~ISessionFeatureCloudStorage();
};

}  // namespace flbasesession
