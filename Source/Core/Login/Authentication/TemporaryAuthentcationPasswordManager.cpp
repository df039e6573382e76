#include "Core/Login/Authentication/TemporaryAuthentcationPasswordManager.h"

#include <utility>

namespace flsessionoutgoing {

TemporaryAuthentcationPasswordManager::TemporaryAuthentcationPasswordManager(
    std::vector<std::shared_ptr<void>> inputs)
    : m_inputs(std::move(inputs)) {}

TemporaryAuthentcationPasswordManager::~TemporaryAuthentcationPasswordManager() = default;

}  // namespace flsessionoutgoing
