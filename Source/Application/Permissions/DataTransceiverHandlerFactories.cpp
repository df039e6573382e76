#include "Application/Permissions/DataTransceiverHandlerFactories.h"

#include <utility>

namespace flapplication {

std::shared_ptr<flgui::DataTransceiverProgressInfoHandlerOSX> CreateDataTransceiverProgressInfoHandler() {
    return std::make_shared<flgui::DataTransceiverProgressInfoHandlerOSX>();
}

std::shared_ptr<flgui::DataTransceiverNotificationHandler> CreateDataTransceiverNotificationHandler(
    std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> context) {
    return flgui::DataTransceiverNotificationHandler::Create(std::move(trayHandler), std::move(context));
}

std::shared_ptr<flgui::DataTransceiverLogWindowOSX> CreateDataTransceiverLogWindow() {
    return std::make_shared<flgui::DataTransceiverLogWindowOSX>();
}

std::shared_ptr<flgui::DataTransceiverConflictHandlerImpl> CreateDataTransceiverConflictHandler() {
    return std::make_shared<flgui::DataTransceiverConflictHandlerImpl>();
}

}  // namespace flapplication
