#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// One button of a test message, written as the service writes a button element.
struct TestButton {
    TestButton(uint32_t id = 1, uint32_t action = 1, std::wstring text = L"OK", std::wstring parameter = L"",
               uint32_t timeout = 0)
        : id(id), action(action), text(std::move(text)), parameter(std::move(parameter)), timeout(timeout) {}

    uint32_t id;
    uint32_t action;
    std::wstring text;
    std::wstring parameter;
    uint32_t timeout;
};

// A message command as the service sends it: only the fields that are set become parameters.
struct TestMessage {
    std::optional<int32_t> id = 10;
    std::optional<int32_t> displayType = 1;
    std::optional<int32_t> mode;
    std::wstring text = L"Body";
    std::wstring title = L"Title";
    std::wstring webAddress;
    std::vector<TestButton> buttons;
    bool holdBack = false;
    bool offerDontShowAgain = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t showCondition = 0;
};

inline void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Little-endian u16 count, then the characters as UTF-16 code units (the tests use the basic plane only).
inline void AppendText(std::vector<uint8_t>& out, const std::wstring& text) {
    out.push_back(static_cast<uint8_t>(text.size()));
    out.push_back(static_cast<uint8_t>(text.size() >> 8));
    for (wchar_t c : text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(c) >> 8));
    }
}

inline flstd::ByteArrayWrapper ButtonElement(const TestButton& button) {
    std::vector<uint8_t> bytes;
    AppendU32(bytes, button.id);
    AppendU32(bytes, 77);  // the value the layer does not use
    AppendU32(bytes, button.action);
    AppendText(bytes, button.text);
    AppendText(bytes, button.parameter);
    AppendU32(bytes, button.timeout);
    return flstd::ByteArrayWrapper(bytes.data(), bytes.size());
}

inline flstd::ByteArrayWrapper ButtonList(const std::vector<TestButton>& buttons) {
    std::vector<flstd::ByteArrayWrapper> elements;
    for (const auto& button : buttons) elements.push_back(ButtonElement(button));
    return flhelper::ByteArrayHelper::VectorToByteArray(elements);
}

inline flhelper::BCommand MessageCommand(const TestMessage& message) {
    flhelper::BCommand command(38, 3);
    if (message.id) command.AddParamInt32(26, *message.id);
    if (message.displayType) command.AddParamInt32(23, *message.displayType);
    if (message.mode) command.AddParamInt32(30, *message.mode);
    command.AddParamString(8, message.text);
    command.AddParamString(20, message.title);
    if (!message.webAddress.empty()) command.AddParamString(24, message.webAddress);
    if (!message.buttons.empty()) command.AddParamByteArray(28, ButtonList(message.buttons));
    if (message.holdBack) command.AddParamBool(21, true);
    if (message.offerDontShowAgain) command.AddParamBool(25, true);
    if (message.width != 0) command.AddParamInt32(33, message.width);
    if (message.height != 0) command.AddParamInt32(32, message.height);
    if (message.showCondition != 0) command.AddParamInt32(35, message.showCondition);
    return command;
}

}  // namespace fltest
