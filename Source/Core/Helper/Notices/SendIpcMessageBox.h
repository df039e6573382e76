#pragma once

#include <cstdint>
#include <string>

namespace flshared {

// Asks the user-interface process (process type 2) to show a message box, through the process-wide IPC
// object without result callback; without an IPC object nothing happens. The caption is a text id or
// text (platform string, UTF-8), sent as a wide string.
//
// Message-box command: class 1, type 7; parameter 1 = caption, 3 = text, 4 = further text (each UTF-16LE
// with a 2-byte terminator), 2 = kind (u32, 0 to 3). Kind 0 serves notices such as a successful
// authentication, kind 2 errors.
void SendIpcMessageBox(uint32_t kind, const std::string& caption, const std::wstring& text,
                       const std::wstring& furtherText);
void SendIpcMessageBoxKind0(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText);
void SendIpcMessageBoxKind1(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText);
void SendIpcMessageBoxKind2(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText);
void SendIpcMessageBoxKind3(const std::string& caption, const std::wstring& text,
                            const std::wstring& furtherText);

}  // namespace flshared
