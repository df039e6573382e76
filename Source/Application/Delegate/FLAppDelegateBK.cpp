#include "Application/Delegate/FLAppDelegateBK.h"

#include <utility>

#include "Application/Customization/FLBriskelCustomizationPropertiesImpl.h"
#include "Application/Customization/MeetingJoinEdition.h"
#include "Application/Delegate/MainWindowHolder.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"

namespace flapplication {

FLAppDelegateBK::FLAppDelegateBK() { InitLoggers(L"G"); }

FLAppDelegateBK::~FLAppDelegateBK() = default;

void FLAppDelegateBK::setupEdition(const FLBriskelCustomizationPropertiesImpl& customizationProperties) {
    SetMeetingJoinEdition(customizationProperties.hasCustomProperties());
}

void FLAppDelegateBK::setupLegacyMainWindow(
    std::shared_ptr<flplatform::FLMainWindowController> mainWindowController) {
    MainWindowHolder::Set(std::move(mainWindowController));
    const auto ipc = flinterprocessbase::InterProcessHolder::Get();
    if (ipc) ipc->FlushQueuedCommands(true);
}

void FLAppDelegateBK::teardownLegacyMainWindow() { MainWindowHolder::Reset(); }

}  // namespace flapplication
