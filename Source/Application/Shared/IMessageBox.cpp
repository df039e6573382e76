#include "Application/Shared/IMessageBox.h"

#include <array>
#include <utility>

#include "Application/Translation/TranslateString.h"

namespace flshared {
namespace {

struct ButtonText {
    IMessageBox::MBBtn kind;
    const char* textId;
};

constexpr std::array<ButtonText, 50> kButtonTexts{{
    {1, "IDS_OK"},
    {2, "IDS_CANCEL"},
    {3, "IDS_FT_ALLOW"},
    {4, "IDS_DENY"},
    {5, "IDS_FT_BUTTON_OVERWRITE"},
    {6, "IDS_FT_BUTTON_SKIP"},
    {7, "IDS_FT_BUTTON_RESUME"},
    {8, "IDS_FT_BUTTON_RETRY"},
    {9, "IDS_FT_ALLOWALL"},
    {10, "IDS_PROXY_SETTINGS"},
    {11, "IDS_FT_BUTTON_OVERWRITEALL"},
    {12, "IDS_SHOW_INFO"},
    {13, "IDS_DISABLE"},
    {14, "IDS_EXIT"},
    {15, "IDS_SKIP_PASSWORD"},
    {16, "IDS_DEFINE_PASSWORD"},
    {17, "IDS_SHOW_SCREEN"},
    {18, "IDS_REBOOT"},
    {19, "IDS_LOGOFF"},
    {20, "IDS_DELETE"},
    {21, "IDS_BUDDY_CHAT_MENU_CONNECT"},
    {22, "IDS_INSTALL_FULL"},
    {23, "IDS_UPDATE"},
    {24, "IDS_REMOVE"},
    {25, "IDS_DECLINE"},
    {26, "IDS_RESET"},
    {27, "IDS_CLEAR_HISTORY"},
    {29, "IDS_SAVE_AS"},
    {30, "IDS_COPY_TO_CLIPBOARD"},
    {31, "IDS_BUTTON_END_MEETING"},
    {32, "IDS_BUTTON_LEAVE_MEETING"},
    {34, "IDS_JOIN"},
    {35, "IDS_ABORT"},
    {36, "IDS_INSTALL"},
    {37, "IDS_CONTINUE"},
    {38, "IDS_BUTTON_END_REMOTECONTROL"},
    {39, "IDS_BUTTON_LEAVE_REMOTECONTROL"},
    {40, "IDS_APPLY"},
    {41, "IDS_BUTTON_CLOSE_AND_REMOVE"},
    {42, "IDS_BUTTON_RECONNECT"},
    {43, "IDS_BUTTON_ABORT_FILETRANSFER"},
    {44, "IDS_CLOSE_ALL"},
    {45, "IDS_BUTTON_SWITCH"},
    {46, "IDS_ACCEPT"},
    {48, "IDS_BUTTON_INVITE"},
    {49, "IDS_BUTTON_REVOKE"},
    {50, "IDS_BUTTON_OPEN_SETTINGS"},
    {51, "IDS_BUTTON_USE_OLD"},
    {52, "IDS_BUTTON_USE_NEW"},
    {0, nullptr},
}};

}  // namespace

IMessageBox::~IMessageBox() = default;

void IMessageBox::SetFirstButton(const std::wstring& text, ButtonCallback callback) {
    SetButton(0, text, std::move(callback));
}

void IMessageBox::SetSecondButton(const std::wstring& text, ButtonCallback callback) {
    SetButton(1, text, std::move(callback));
}

std::wstring IMessageBox::GetButtonTextId(MBBtn kind) {
    for (const ButtonText& entry : kButtonTexts) {
        if (entry.textId != nullptr && entry.kind == kind) return TranslateString(entry.textId);
    }
    return L"Undefined";
}

}  // namespace flshared
