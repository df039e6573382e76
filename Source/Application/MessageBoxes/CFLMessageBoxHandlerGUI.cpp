#include "Application/MessageBoxes/CFLMessageBoxHandlerGUI.h"

#include <utility>

#include "Application/MessageBoxes/CMessageBoxImpl.h"
#include "Application/MessageBoxes/IpcMessageBoxCommandHandler.h"
#include "Application/MessageBoxes/MorvaAccessMessageBoxCommandHandler.h"
#include "Application/Translation/TranslateString.h"
#include "Core/Backend/ModelLocator/IBackendRoot.h"
#include "Core/Helper/Std/nn.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/Settings/Shared/OpenUrl.h"

namespace flgui {

CFLMessageBoxHandlerGUI::CFLMessageBoxHandlerGUI() = default;

CFLMessageBoxHandlerGUI::~CFLMessageBoxHandlerGUI() {
    m_backendRoot.reset();
    m_accessCommandHandler.reset();
    m_ipcCommandHandler.reset();
}

void CFLMessageBoxHandlerGUI::Init(
    std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
    std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler) {
    flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>> interProcess =
        flstd::nn_checked(flinterprocessbase::InterProcessHolder::Get());
    flstd::nn<std::shared_ptr<flsettings::ISettings>> settings = flstd::nn_checked(
        backendRoot ? backendRoot->GetSettings() : std::shared_ptr<flsettings::ISettings>());
    m_ipcCommandHandler = IpcMessageBoxCommandHandler::Create(
        interProcess, settings, std::move(creativeBackend), std::move(statisticsHandler));
    m_backendRoot = backendRoot;
    m_accessCommandHandler =
        MorvaAccessMessageBoxCommandHandler::Create(std::move(backendRoot), interProcess);
}

void CFLMessageBoxHandlerGUI::ShowMessageBox(const std::wstring& message, const std::wstring& title,
                                             uint32_t soundType, int32_t iconKind,
                                             const std::wstring& buttonText) {
    std::shared_ptr<flshared::IMessageBox> box = CMessageBoxImpl::Create();
    if (!box) return;
    box->SetMessage(message);
    box->SetTitle(title);
    box->SetSound(soundType);
    box->SetShouldLoadAccountImage(iconKind);
    box->SetFirstButton(buttonText, {});
    box->Show();
    AddMessageBox(std::move(box));
}

void CFLMessageBoxHandlerGUI::ShowMessageWithLink(const std::wstring& message,
                                                  const std::wstring& linkButtonText,
                                                  const std::wstring& url) {
    std::shared_ptr<flshared::IMessageBox> box = CMessageBoxImpl::Create();
    if (!box) return;
    box->SetTitle(flshared::TranslateString("IDS_FERROLINK_TITLE"));
    box->SetMessage(message);
    box->SetFirstButton(flshared::TranslateString("IDS_OK"), {});
    // The button keeps its own copy of the address: the caller's text may change or go away.
    box->SetSecondButton(linkButtonText, [url] { flshared::OpenUrl(url); });
    box->SetExtraFlag(0);
    box->Show();
    AddMessageBox(std::move(box));
}

bool CFLMessageBoxHandlerGUI::ShowModalQuestion(const std::wstring& message, const std::wstring& title,
                                                flshared::IMessageBox::MBBtn firstButton,
                                                flshared::IMessageBox::MBBtn secondButton) {
    std::shared_ptr<flshared::IMessageBox> box = CMessageBoxImpl::CreateWithButtons(
        title, message, firstButton, secondButton, flshared::IMessageBox::MBBtn_None,
        flshared::IMessageBox::MBBtn_None, 0, 0);
    if (!box) return false;
    box->SetExtraFlag(0);
    return box->ShowModal() == 0;
}

}  // namespace flgui
