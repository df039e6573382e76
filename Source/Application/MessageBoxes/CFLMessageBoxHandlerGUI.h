#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Application/Shared/CFLMessageBoxHandler.h"
#include "Application/Shared/IMessageBox.h"

namespace flmodellocator {
class IBackendRoot;
}
namespace flcreativesystem {
class ICreativeBackend;
}
namespace flguibackend {
class IBehavioralStatisticsHandler;
}

namespace flgui {

class IpcMessageBoxCommandHandler;
class MorvaAccessMessageBoxCommandHandler;

// The process-wide message-box handler of the user-interface process: creates the command handlers
// through which the network side asks for boxes, offers the program's ready-made boxes, and keeps every
// box it shows without waiting until that box is closed. The show operations may be called from any thread.
class CFLMessageBoxHandlerGUI : public flshared::CFLMessageBoxHandler {
public:
    CFLMessageBoxHandlerGUI();
    ~CFLMessageBoxHandlerGUI() override;

    // Creates the two command handlers. Throws std::logic_error("nn_checked nullable is null") when the
    // process-wide IPC object or the root's settings are empty; the handlers not yet made stay empty.
    void Init(std::shared_ptr<flmodellocator::IBackendRoot> backendRoot,
              std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
              std::weak_ptr<flguibackend::IBehavioralStatisticsHandler> statisticsHandler);

    // A box with the message, title and one button without callback, shown and kept.
    void ShowMessageBox(const std::wstring& message, const std::wstring& title, uint32_t soundType,
                        int32_t iconKind, const std::wstring& buttonText);
    // A box with the product title, the message, an OK button and a button that opens the URL, shown and
    // kept.
    void ShowMessageWithLink(const std::wstring& message, const std::wstring& linkButtonText,
                             const std::wstring& url);
    // Asks and waits; true exactly when the first button was pressed.
    bool ShowModalQuestion(const std::wstring& message, const std::wstring& title,
                           flshared::IMessageBox::MBBtn firstButton,
                           flshared::IMessageBox::MBBtn secondButton);

    const std::shared_ptr<IpcMessageBoxCommandHandler>& GetIpcMessageBoxCommandHandler() const {
        return m_ipcCommandHandler;
    }
    const std::shared_ptr<MorvaAccessMessageBoxCommandHandler>& GetAccessMessageBoxCommandHandler() const {
        return m_accessCommandHandler;
    }
    const std::shared_ptr<flmodellocator::IBackendRoot>& GetBackendRoot() const { return m_backendRoot; }

private:
    std::shared_ptr<IpcMessageBoxCommandHandler> m_ipcCommandHandler;
    std::shared_ptr<MorvaAccessMessageBoxCommandHandler> m_accessCommandHandler;
    std::shared_ptr<flmodellocator::IBackendRoot> m_backendRoot;
};

}  // namespace flgui
