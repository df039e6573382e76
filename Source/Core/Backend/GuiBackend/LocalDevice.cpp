#include "Core/Backend/GuiBackend/LocalDevice.h"

#include <utility>

namespace flguibackend::Detail {

namespace {

class InertLocalDevice : public LocalDevice {
public:
};

LocalDevice::Creator& Installed() {
    static LocalDevice::Creator creator;
    return creator;
}

}  // namespace

LocalDevice::~LocalDevice() = default;

std::shared_ptr<LocalDevice> LocalDevice::Create(
    std::shared_ptr<flsettings::ISettings> settings,
    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess) {
    if (Installed()) return Installed()(std::move(settings), std::move(interProcess));
    return std::make_shared<InertLocalDevice>();
}

void LocalDevice::SetCreator(Creator creator) { Installed() = std::move(creator); }

}  // namespace flguibackend::Detail
