#pragma once

#include <memory>

#include "Platform/AppKit/HeadlessWindow.h"

namespace flplatform {

// The controller of the program's main window. Headless: it owns the window object and nothing is drawn.
class FLMainWindowController {
public:
    static std::shared_ptr<FLMainWindowController> init();

    FLMainWindowController();
    FLMainWindowController(const FLMainWindowController&) = delete;
    FLMainWindowController& operator=(const FLMainWindowController&) = delete;

    const std::shared_ptr<HeadlessWindow>& window() const { return m_window; }

private:
    std::shared_ptr<HeadlessWindow> m_window;
};

}  // namespace flplatform
