#include "Application/MessageBoxes/CMessageBoxImpl.h"

#include <mutex>
#include <utility>

#include "Application/Translation/TranslateString.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/AppKit/MessageBoxController.h"

namespace flgui {
namespace {

std::mutex g_creatorMutex;
CMessageBoxImpl::Creator g_creator;

}  // namespace

std::shared_ptr<flshared::IMessageBox> CMessageBoxImpl::Create() {
    Creator creator;
    {
        std::lock_guard lock(g_creatorMutex);
        creator = g_creator;
    }
    if (creator) return creator();
    return std::make_shared<CMessageBoxImpl>();
}

std::shared_ptr<flshared::IMessageBox> CMessageBoxImpl::CreateWithButtons(
    const std::wstring& title, const std::wstring& message, MBBtn button1, MBBtn button2, MBBtn button3,
    MBBtn button4, MessageBoxButton timerButton, uint32_t timerSeconds) {
    std::shared_ptr<flshared::IMessageBox> box = Create();
    if (!box) return box;
    box->SetTitle(title);
    box->SetMessage(message);
    const MBBtn kinds[] = {button1, button2, button3, button4};
    for (MessageBoxButton index = 0; index < 4; ++index) {
        if (kinds[index] != MBBtn_None) box->SetButton(index, GetButtonTextId(kinds[index]), {});
    }
    if (timerButton != 0) box->SetTimer(timerSeconds, timerButton);
    return box;
}

std::shared_ptr<flshared::IMessageBox> CMessageBoxImpl::CreateWithDontShowKey(
    const std::wstring& title, const std::wstring& message, const std::wstring& dontShowKey) {
    std::shared_ptr<flshared::IMessageBox> box = Create();
    if (!box) return box;
    box->SetTitle(title);
    box->SetMessage(message);
    if (!dontShowKey.empty()) box->setDontShowAgainCheckBoxKey(dontShowKey);
    return box;
}

void CMessageBoxImpl::SetCreator(Creator creator) {
    std::lock_guard lock(g_creatorMutex);
    g_creator = std::move(creator);
}

CMessageBoxImpl::CMessageBoxImpl() : m_controller(std::make_shared<flplatform::MessageBoxController>()) {}

CMessageBoxImpl::~CMessageBoxImpl() { m_controller->closeMessageBox(-1); }

void CMessageBoxImpl::SetTitle(const std::wstring& title) {
    m_controller->setTitle(flstd::WideToUtf8(title));
}

void CMessageBoxImpl::SetMessage(const std::wstring& message) {
    m_controller->setMessage(flstd::WideToUtf8(message));
}

void CMessageBoxImpl::SetShouldLoadAccountImage(int32_t imageKind) {
    if (imageKind == 4) m_controller->setShouldLoadAccountImage(true);
}

void CMessageBoxImpl::SetButton(MessageBoxButton index, const std::wstring& text, ButtonCallback callback) {
    const int64_t button = ToControllerButton(index);
    m_controller->setTitleForButton(flstd::WideToUtf8(text), button);
    if (callback) m_controller->setCallbackForButton(std::move(callback), button);
}

void CMessageBoxImpl::SetExtraFlag(int32_t /*flag*/) {}

void CMessageBoxImpl::setDontShowAgainCheckBoxKey(const std::wstring& key) {
    if (key.empty()) return;
    m_controller->setAdditionalCheckButtonState(0);
    m_controller->setAdditionalCheckButtonTitle(
        flstd::WideToUtf8(flshared::TranslateString("IDS_HOST_NODIALOG")));
}

void CMessageBoxImpl::SetTimer(uint32_t seconds, MessageBoxButton index) {
    m_controller->setTimerButton(ToControllerButton(index));
    m_controller->setTimerSeconds(seconds);
}

void CMessageBoxImpl::SetBlockedForRemoteInput() { m_controller->setBlockedForRemoteInput(true); }

void CMessageBoxImpl::SetSound(uint32_t soundType) {
    m_controller->setSoundName(soundType == 0 ? std::string() : "sound" + std::to_string(soundType));
}

void CMessageBoxImpl::Show() {
    SetResultBlock({});
    std::shared_ptr<flplatform::MessageBoxController> controller = m_controller;
    flshared::MainThreadCall::Post([controller] { controller->showMessageBox(); });
}

void CMessageBoxImpl::ShowWithCallback(ResultCallback callback) {
    SetResultBlock(std::move(callback));
    std::shared_ptr<flplatform::MessageBoxController> controller = m_controller;
    flshared::MainThreadCall::Post([controller] { controller->showMessageBox(); });
}

flshared::IMessageBox::MessageBoxButton CMessageBoxImpl::ShowModal() {
    SetResultBlock({});
    return FromControllerButton(m_controller->showMessageBoxModal());
}

bool CMessageBoxImpl::IsVisible() const { return m_controller->windowNumber() != 0; }

bool CMessageBoxImpl::IsReadyToDestroy() const { return m_controller->isReadyToDestroy(); }

int64_t CMessageBoxImpl::ToControllerButton(MessageBoxButton button) {
    if (button >= -1 && button <= 3) return button;
    if (button == 4) return -1;
    return 1;
}

flshared::IMessageBox::MessageBoxButton CMessageBoxImpl::FromControllerButton(int64_t button) {
    if (button >= -1 && button <= 3) return static_cast<MessageBoxButton>(button);
    return 1;
}

void CMessageBoxImpl::SetResultBlock(ResultCallback callback) {
    if (!callback) {
        m_controller->setMessageBoxCallback({});
        return;
    }
    // The controller is held weakly: the block lives in the controller itself.
    std::weak_ptr<flplatform::MessageBoxController> weakController = m_controller;
    m_controller->setMessageBoxCallback([weakController, callback = std::move(callback)](int64_t pressed) {
        const std::shared_ptr<flplatform::MessageBoxController> controller = weakController.lock();
        const bool checked = controller && controller->additionalCheckButtonState() == 1;
        callback(FromControllerButton(pressed), checked);
    });
}

}  // namespace flgui
