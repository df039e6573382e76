#include "Core/Settings/Configuration/ConfigurationController.h"

#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"

namespace flconfiguration {

namespace {

// The controller lock guards the process-wide pointer; each controller has its own lock for its state.
std::mutex g_controllerMutex;
std::shared_ptr<ConfigurationController> g_controller;

// Takes the process-wide controller out under the lock, so that its destruction runs outside it.
std::shared_ptr<ConfigurationController> TakeController() {
    std::lock_guard lock(g_controllerMutex);
    return std::exchange(g_controller, nullptr);
}

}  // namespace

ConfigurationController::ConfigurationController(
    std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork)
    : m_secureNetwork(std::move(secureNetwork)) {}

ConfigurationController::~ConfigurationController() = default;

void ConfigurationController::Create(std::shared_ptr<flsecurenetwork::ISecureNetwork> secureNetwork) {
    std::lock_guard lock(g_controllerMutex);
    if (g_controller) {
        FL_LOG(LogLevelWarning, L"ConfigurationController::Create: controller exists already, kept");
        return;
    }
    g_controller = std::make_shared<ConfigurationController>(std::move(secureNetwork));
}

void ConfigurationController::Start() {
    std::lock_guard lock(g_controllerMutex);
    if (g_controller) g_controller->Connect();
}

void ConfigurationController::Stop() {
    const auto controller = TakeController();
    if (!controller) return;
    controller->Disconnect();
}

void ConfigurationController::Shutdown() {
    const auto controller = TakeController();
    if (!controller) return;
    controller->Disconnect();
    FL_LOG(LogLevelInfo, L"ConfigurationController::Shutdown: done");
}

std::shared_ptr<ConfigurationController> ConfigurationController::Get() {
    std::lock_guard lock(g_controllerMutex);
    return g_controller;
}

bool ConfigurationController::IsConnected() const {
    std::lock_guard lock(m_mutex);
    return m_connected;
}

void ConfigurationController::SetConfigurationHub(std::weak_ptr<IConfigurationHub> hub) {
    std::lock_guard lock(m_mutex);
    m_hub = std::move(hub);
}

bool ConfigurationController::HandOverDecisionData(const std::map<uint32_t, DecisionDataValue>& values) {
    std::shared_ptr<IConfigurationHub> hub;
    {
        std::lock_guard lock(m_mutex);
        hub = m_hub.lock();
    }
    if (!hub) return false;
    hub->SetDecisionDataValue(values);
    return true;
}

void ConfigurationController::AddRegistration(uint32_t featureId) {
    std::lock_guard lock(m_mutex);
    m_registrations.insert(featureId);
}

void ConfigurationController::RemoveRegistration(uint32_t featureId) {
    std::lock_guard lock(m_mutex);
    m_registrations.erase(featureId);
}

std::set<uint32_t> ConfigurationController::GetRegistrations() const {
    std::lock_guard lock(m_mutex);
    return m_registrations;
}

void ConfigurationController::Connect() {
    std::lock_guard lock(m_mutex);
    m_connected = true;
}

void ConfigurationController::Disconnect() {
    std::lock_guard lock(m_mutex);
    m_connected = false;
    m_registrations.clear();
}

}  // namespace flconfiguration
