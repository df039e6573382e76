#include "Core/Authentication/Outgoing/LoginOutgoingUIHandlerFactory.h"

#include <utility>

namespace flgui {

LoginOutgoingUIHandlerFactory::LoginOutgoingUIHandlerFactory(std::vector<std::shared_ptr<void>> inputs)
    : m_inputs(std::move(inputs)) {}

LoginOutgoingUIHandlerFactory::~LoginOutgoingUIHandlerFactory() = default;

}  // namespace flgui
