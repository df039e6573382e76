#include "Platform/AppKit/FLMainWindowController.h"

namespace flplatform {

std::shared_ptr<FLMainWindowController> FLMainWindowController::init() {
    return std::make_shared<FLMainWindowController>();
}

FLMainWindowController::FLMainWindowController() : m_window(std::make_shared<HeadlessWindow>("Ferrolink")) {}

}  // namespace flplatform
