#include "Core/Authentication/Outgoing/LoginOutgoingUserConfirmationDesktop.h"

#include <utility>

namespace flgui {

LoginOutgoingUserConfirmationDesktop::LoginOutgoingUserConfirmationDesktop(
    std::vector<std::shared_ptr<void>> inputs)
    : m_inputs(std::move(inputs)) {}

LoginOutgoingUserConfirmationDesktop::~LoginOutgoingUserConfirmationDesktop() = default;

}  // namespace flgui
