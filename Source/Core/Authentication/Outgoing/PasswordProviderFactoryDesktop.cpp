#include "Core/Authentication/Outgoing/PasswordProviderFactoryDesktop.h"

#include <utility>

namespace flgui {

PasswordProviderFactoryDesktop::PasswordProviderFactoryDesktop(std::vector<std::shared_ptr<void>> inputs)
    : m_inputs(std::move(inputs)) {}

PasswordProviderFactoryDesktop::~PasswordProviderFactoryDesktop() = default;

}  // namespace flgui
