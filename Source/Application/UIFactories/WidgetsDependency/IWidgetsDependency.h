#pragma once

#include <memory>

namespace flmodellocator {
class IBackendRoot;
}
namespace flclientbase {
class IDispatcher;
}
namespace flsettings {
class ISettings;
}
namespace flguibackend::AccountPictureCache {
class IAccountPictureCache;
}
namespace flcreativesystem {
class ICreativeBackend;
}

namespace fluimodels {

class IParticipantActions;

// The core services that every meeting widget needs. The getters are declared in this order on purpose:
// the three optional entries are not in the order the object is built from (first, third, second).
// Every getter may answer an empty pointer; the optional entries are empty in this edition.
class IWidgetsDependency {
public:
    virtual ~IWidgetsDependency();

    virtual std::shared_ptr<flmodellocator::IBackendRoot> GetBackendRoot() const = 0;
    virtual std::shared_ptr<flclientbase::IDispatcher> GetFrontendDispatcher() const = 0;
    virtual std::shared_ptr<flsettings::ISettings> GetSettings() const = 0;
    virtual std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> GetAccountPictureCache()
        const = 0;
    // First optional entry: the session list's extra participant action.
    virtual std::shared_ptr<IParticipantActions> GetParticipantActions() const = 0;
    // Third and second optional entries: slots no widget of this edition fills or reads.
    virtual std::shared_ptr<void> GetThirdOptionalDependency() const = 0;
    virtual std::shared_ptr<void> GetSecondOptionalDependency() const = 0;
    virtual std::shared_ptr<flcreativesystem::ICreativeBackend> GetCreativeBackend() const = 0;
};

}  // namespace fluimodels
