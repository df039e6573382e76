#pragma once

#include <functional>
#include <memory>

namespace flshared {
class ITrayNotificationHandler;
}  // namespace flshared

namespace flgui {

// Keeps the tray notifications of a session's file transfers. Not built yet: a stand-in that the
// file-sharing side will fill; its maker can be replaced so that callers can be tested.
class DataTransceiverNotificationHandler {
public:
    // The tray-notification handler the notifications go to, and the context the caller passes along.
    using Creator = std::function<std::shared_ptr<DataTransceiverNotificationHandler>(
        std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> context)>;

    virtual ~DataTransceiverNotificationHandler();

    // Makes the handler through the installed creator. Without one: empty when the tray-notification
    // handler no longer exists, else a handler that keeps both arguments and shows nothing.
    static std::shared_ptr<DataTransceiverNotificationHandler> Create(
        std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> context);
    // Installs the creator (an empty one restores the default).
    static void SetCreator(Creator creator);

    const std::weak_ptr<flshared::ITrayNotificationHandler>& trayHandler() const noexcept {
        return m_trayHandler;
    }
    const std::shared_ptr<void>& context() const noexcept { return m_context; }

protected:
    DataTransceiverNotificationHandler(std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler,
                                       std::shared_ptr<void> context);

private:
    std::weak_ptr<flshared::ITrayNotificationHandler> m_trayHandler;
    std::shared_ptr<void> m_context;
};

}  // namespace flgui
