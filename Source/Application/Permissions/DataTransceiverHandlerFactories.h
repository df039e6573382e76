#pragma once

#include <memory>

#include "Core/DataTransceiver/FileSharing/DataTransceiverConflictHandlerImpl.h"
#include "Core/DataTransceiver/FileSharing/DataTransceiverLogWindowOSX.h"
#include "Core/DataTransceiver/FileSharing/DataTransceiverNotificationHandler.h"
#include "Core/DataTransceiver/FileSharing/DataTransceiverProgressInfoHandlerOSX.h"

namespace flshared {
class ITrayNotificationHandler;
}  // namespace flshared

namespace flapplication {

// The handlers of a session's file transfers on the user-interface side; each call makes a new one.
std::shared_ptr<flgui::DataTransceiverProgressInfoHandlerOSX> CreateDataTransceiverProgressInfoHandler();
// Both arguments go to DataTransceiverNotificationHandler::Create unchanged.
std::shared_ptr<flgui::DataTransceiverNotificationHandler> CreateDataTransceiverNotificationHandler(
    std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> context);
std::shared_ptr<flgui::DataTransceiverLogWindowOSX> CreateDataTransceiverLogWindow();
std::shared_ptr<flgui::DataTransceiverConflictHandlerImpl> CreateDataTransceiverConflictHandler();

}  // namespace flapplication
