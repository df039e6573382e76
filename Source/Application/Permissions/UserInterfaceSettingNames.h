#pragma once

namespace flapplication {

// Settings of the user-interface side; the user-interface process's user settings register them with their
// defaults.
struct UserInterfaceSettingNames {
    static constexpr const wchar_t* kCtrlLeftMouseMeansRightMouse = L"CtrlLeftMouseMeansRightMouse";
    static constexpr const wchar_t* kMonochromeIcon = L"MonochromeIcon";
    static constexpr const wchar_t* kShowMainWindowDuringNextStartup = L"ShowMainWindowDuringNextStartup";
};

}  // namespace flapplication
