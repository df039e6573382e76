#include "Core/InterProcess/GUI/InterProcessGUI.h"

#include <utility>

#include "Core/InterProcess/Base/InterProcessHolder.h"

namespace flgui {

namespace {
InterProcessGUI::Creator& InstalledCreator() {
    static InterProcessGUI::Creator creator;
    return creator;
}
}  // namespace

std::shared_ptr<flinterprocessbase::IInterProcessBase> InterProcessGUI::Create(
    uint32_t processType, const flversion::BuildVersion& version) {
    std::shared_ptr<flinterprocessbase::IInterProcessBase> object;
    if (InstalledCreator()) object = InstalledCreator()(processType, version);
    flinterprocessbase::InterProcessHolder::Set(object);
    return object;
}

void InterProcessGUI::SetCreator(Creator creator) { InstalledCreator() = std::move(creator); }

}  // namespace flgui
