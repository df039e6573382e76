#include "Core/Authentication/TemporaryPasswords/TemporaryAuthentcationPasswordManager.h"

#include <utility>

namespace flsessionoutgoing {

TemporaryAuthentcationPasswordManager::TemporaryAuthentcationPasswordManager(
    std::vector<std::shared_ptr<void>> inputs)
    : m_inputs(std::move(inputs)) {}

TemporaryAuthentcationPasswordManager::~TemporaryAuthentcationPasswordManager() = default;

}  // namespace flsessionoutgoing
