#include "Core/DataTransceiver/FileSharing/DataTransceiverNotificationHandler.h"

#include <mutex>
#include <utility>

namespace flgui {

namespace {

class InertDataTransceiverNotificationHandler : public DataTransceiverNotificationHandler {
public:
    InertDataTransceiverNotificationHandler(std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler,
                                            std::shared_ptr<void> context)
        : DataTransceiverNotificationHandler(std::move(trayHandler), std::move(context)) {}
};

std::mutex& CreatorMutex() {
    static std::mutex mutex;
    return mutex;
}

DataTransceiverNotificationHandler::Creator& Installed() {
    static DataTransceiverNotificationHandler::Creator creator;
    return creator;
}

}  // namespace

DataTransceiverNotificationHandler::DataTransceiverNotificationHandler(
    std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> context)
    : m_trayHandler(std::move(trayHandler)), m_context(std::move(context)) {}

DataTransceiverNotificationHandler::~DataTransceiverNotificationHandler() = default;

std::shared_ptr<DataTransceiverNotificationHandler> DataTransceiverNotificationHandler::Create(
    std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> context) {
    Creator creator;
    {
        std::lock_guard<std::mutex> lock(CreatorMutex());
        creator = Installed();
    }
    if (creator) return creator(std::move(trayHandler), std::move(context));
    if (trayHandler.expired()) return {};
    return std::make_shared<InertDataTransceiverNotificationHandler>(std::move(trayHandler),
                                                                     std::move(context));
}

void DataTransceiverNotificationHandler::SetCreator(Creator creator) {
    std::lock_guard<std::mutex> lock(CreatorMutex());
    Installed() = std::move(creator);
}

}  // namespace flgui
