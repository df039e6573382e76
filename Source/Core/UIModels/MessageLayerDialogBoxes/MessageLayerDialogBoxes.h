#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fluimodels {

// The statistics recorder of one message-layer dialog: collects the buttons the user pressed and reports
// them as one statistics event with the dialog's buttons when it is destroyed. Callers fill the current
// button and commit it before filling the next.
class MessageLayerDialogBoxes {
public:
    MessageLayerDialogBoxes() = default;
    MessageLayerDialogBoxes(const MessageLayerDialogBoxes&) = delete;
    MessageLayerDialogBoxes& operator=(const MessageLayerDialogBoxes&) = delete;
    virtual ~MessageLayerDialogBoxes();

    // Appends the currently filled button to the event's list when one has been filled.
    virtual void CommitButton() = 0;
    // Fill the current button.
    virtual void SetButtonAction(uint32_t buttonId, uint32_t actionType) = 0;
    virtual void SetButtonText(const std::wstring& text) = 0;
    virtual void SetButtonActionParameter(const std::wstring& text) = 0;
};

// Makes the recorder of a message's dialog.
using MessageLayerDialogBoxesCreator =
    std::function<std::shared_ptr<MessageLayerDialogBoxes>(int32_t messageId)>;

// A new recorder for the message's dialog. Until the statistics event of this dialog is defined, the
// recorder keeps the committed buttons (texts as UTF-8) and logs them at level 70 when it is destroyed.
std::shared_ptr<MessageLayerDialogBoxes> CreateMessageLayerDialogBoxes(int32_t messageId);

// Tests only: CreateMessageLayerDialogBoxes answers through the creator (an empty one restores the default).
void SetMessageLayerDialogBoxesCreatorForTests(MessageLayerDialogBoxesCreator creator);

}  // namespace fluimodels
