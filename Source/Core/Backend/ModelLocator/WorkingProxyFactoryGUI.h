#pragma once

#include <functional>
#include <memory>

namespace flmodellocator {

// Finds the proxy through which the user-interface side reaches the web. Not built yet: a stand-in the
// account services will fill; the default factory hands out no proxy.
class WorkingProxyFactoryGUI {
public:
    using Creator = std::function<std::shared_ptr<WorkingProxyFactoryGUI>()>;

    virtual ~WorkingProxyFactoryGUI();

    // Through the installed creator; without one, a factory whose working proxy is empty.
    static std::shared_ptr<WorkingProxyFactoryGUI> Create();
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    virtual std::shared_ptr<void> GetWorkingProxy();
};

}  // namespace flmodellocator
