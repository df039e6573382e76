#include "Core/Helper/Notices/SendIpcMessageBox.h"

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"

namespace flshared {
namespace {

constexpr uint8_t MessageBoxCommandClass = 1;
constexpr uint8_t MessageBoxCommandType = 7;
constexpr uint8_t ParamCaption = 1;
constexpr uint8_t ParamKind = 2;
constexpr uint8_t ParamText = 3;
constexpr uint8_t ParamFurtherText = 4;
constexpr uint32_t UserInterfaceProcessType = 2;

}  // namespace

void SendIpcMessageBox(uint32_t kind, const std::string& caption, const std::wstring& text,
                       const std::wstring& furtherText) {
    const auto interProcess = flinterprocessbase::InterProcessHolder::Get();
    if (!interProcess) return;
    flhelper::BCommand command(MessageBoxCommandType, MessageBoxCommandClass);
    command.AddParamString(ParamCaption, flstd::Utf8ToWide(caption));
    command.AddParamString(ParamText, text);
    command.AddParamString(ParamFurtherText, furtherText);
    command.AddParamUInt32(ParamKind, kind);
    interProcess->SendCommand(command, UserInterfaceProcessType, {}, 0, false);
}

void SendIpcMessageBoxKind0(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText) {
    SendIpcMessageBox(0, caption, text, furtherText);
}

void SendIpcMessageBoxKind1(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText) {
    SendIpcMessageBox(1, caption, text, furtherText);
}

void SendIpcMessageBoxKind2(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText) {
    SendIpcMessageBox(2, caption, text, furtherText);
}

void SendIpcMessageBoxKind3(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText) {
    SendIpcMessageBox(3, caption, text, furtherText);
}

}  // namespace flshared
