#pragma once

#include <array>
#include <string_view>

// The texts with which an attempt to start a session reports its outcome to the user-interface side. The
// session-start code sends one of them as the result text of its answer; the user-interface side compares
// the received text with the same constants to choose its message.
namespace flhelper::ConnectResults {

inline constexpr std::wstring_view kSuccess = L"Success";
// The desktop could not be started.
inline constexpr std::wstring_view kStartDesktopFailed = L"StartDesktopFailed";
inline constexpr std::wstring_view kConnectFailed = L"ConnectFailed";
inline constexpr std::wstring_view kConnectForbidden = L"ConnectForbidden";
// The user already joined.
inline constexpr std::wstring_view kConnectAlreadyJoined = L"ConnectAlreadyJoined";
inline constexpr std::wstring_view kVideoChatAlreadyRunning = L"VideoChatAlreadyRunning";
inline constexpr std::wstring_view kAudioCallAlreadyRunning = L"AudioCallAlreadyRunning";
// The own key could not be obtained.
inline constexpr std::wstring_view kKeyError = L"KeyError";

// Every connect result, success first.
inline constexpr std::array<std::wstring_view, 8> kAll = {
    kSuccess,
    kStartDesktopFailed,
    kConnectFailed,
    kConnectForbidden,
    kConnectAlreadyJoined,
    kVideoChatAlreadyRunning,
    kAudioCallAlreadyRunning,
    kKeyError,
};

// Whether a received result text is one of the connect results (compared exactly).
constexpr bool IsConnectResult(std::wstring_view text) {
    for (const std::wstring_view result : kAll) {
        if (result == text) return true;
    }
    return false;
}

}  // namespace flhelper::ConnectResults
