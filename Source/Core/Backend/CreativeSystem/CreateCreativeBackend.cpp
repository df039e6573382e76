#include "Core/Backend/CreativeSystem/CreateCreativeBackend.h"

#include <utility>

#include "Core/Backend/CreativeSystem/ICreativeBackend.h"

namespace flcreativesystem {

namespace {

class CreativeBackendWithoutCreatives : public ICreativeBackend {
public:
    void ShowCreative(uint32_t /*kind*/, Fallback fallback) override {
        if (fallback) fallback();
    }
    void ShowTimedCreative(Completion /*completion*/, Fallback fallback,
                           uint32_t /*timeoutSeconds*/) override {
        if (fallback) fallback();
    }
    void SetMessageLayerOperations(RegisterForMessageOperation, AcquireMessageOperation,
                                   GetMessageTextOperation) override {}
};

CreativeBackendCreator& Installed() {
    static CreativeBackendCreator creator;
    return creator;
}

}  // namespace

std::shared_ptr<ICreativeBackend> CreateCreativeBackend(std::shared_ptr<flsettings::ISettings> settings,
                                                        std::shared_ptr<flgui::SystemStateOSX> systemState,
                                                        std::shared_ptr<void> workingProxy,
                                                        std::shared_ptr<flaccount::IAccount> account,
                                                        std::shared_ptr<void> furtherBackendObject) {
    if (Installed()) {
        return Installed()(std::move(settings), std::move(systemState), std::move(workingProxy),
                           std::move(account), std::move(furtherBackendObject));
    }
    return std::make_shared<CreativeBackendWithoutCreatives>();
}

void SetCreativeBackendCreator(CreativeBackendCreator creator) { Installed() = std::move(creator); }

}  // namespace flcreativesystem
