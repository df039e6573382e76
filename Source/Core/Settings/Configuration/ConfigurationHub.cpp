#include "Core/Settings/Configuration/ConfigurationHub.h"

#include <algorithm>
#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Configuration/ConfigurationAdapter.h"
#include "Core/Settings/Configuration/ConfigurationCommand.h"
#include "Platform/Threads/MutexLock.h"

namespace flconfiguration {

ConfigurationHub::ConfigurationHub() = default;

ConfigurationHub::~ConfigurationHub() = default;

void ConfigurationHub::SetDecisionDataValue(const std::map<uint32_t, DecisionDataValue>& values) {
    SetDecisionDataValueInternal(values);
}

void ConfigurationHub::ClearDecisionDataValue(const std::vector<uint32_t>& types) {
    ClearDecisionDataValueInternal(types);
}

void ConfigurationHub::SetDecisionDataValueInternal(const std::map<uint32_t, DecisionDataValue>& values) {
    std::map<uint32_t, DecisionDataValue> accepted;
    for (const auto& [type, value] : values) {
        if (type > ConfigurationCommand::MaxDecisionDataType) {
            FL_LOG_FORMAT(
                LogLevelWarning,
                boost::wformat(L"ConfigurationHub::SetDecisionDataValueInternal: type %1% dropped") % type);
            continue;
        }
        accepted.emplace(type, value);
    }
    if (accepted.empty()) return;
    {
        flplatform::MutexLock lock(m_mutex);
        for (const auto& [type, value] : accepted) {
            if (value.IsEmpty()) {
                m_decisionData.erase(type);
            } else {
                m_decisionData[type] = value;
            }
        }
    }
    auto command = ConfigurationCommand::MakeSetDecisionData(accepted);
    m_mutex.AssertNotHeld();
    SendConfigurationCommand(command);
}

void ConfigurationHub::ClearDecisionDataValueInternal(const std::vector<uint32_t>& types) {
    if (types.empty()) return;
    {
        flplatform::MutexLock lock(m_mutex);
        for (const uint32_t type : types) m_decisionData.erase(type);
    }
    auto command = ConfigurationCommand::MakeClearDecisionData(types);
    m_mutex.AssertNotHeld();
    SendConfigurationCommand(command);
}

bool ConfigurationHub::RegisterFeature(uint32_t featureId,
                                       const std::shared_ptr<ConfigurationAdapter>& adapter) {
    if (!adapter) {
        FL_LOG(LogLevelError, L"ConfigurationHub::RegisterFeature: no adapter");
        return false;
    }
    bool first = false;
    {
        flplatform::MutexLock lock(m_mutex);
        auto& list = m_registrations[featureId];
        std::erase_if(list, [](const Registration& r) { return r.weak.expired(); });
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const Registration& r) { return r.adapter == adapter.get(); });
        if (known) return true;
        first = list.empty();
        list.push_back(Registration{adapter.get(), adapter});
    }
    if (first) {
        auto command = ConfigurationCommand::MakeRegisterFeature(featureId);
        m_mutex.AssertNotHeld();
        SendConfigurationCommand(command);
    }
    return true;
}

void ConfigurationHub::UnregisterFeature(uint32_t featureId, const ConfigurationAdapter* adapter) {
    bool last = false;
    {
        flplatform::MutexLock lock(m_mutex);
        const auto found = m_registrations.find(featureId);
        if (found == m_registrations.end()) return;
        auto& list = found->second;
        const auto removed = std::erase_if(
            list, [&](const Registration& r) { return r.adapter == adapter || r.weak.expired(); });
        if (removed == 0 || !list.empty()) return;
        m_registrations.erase(found);
        last = true;
    }
    if (last) {
        auto command = ConfigurationCommand::MakeRemoveRegistration(featureId);
        m_mutex.AssertNotHeld();
        SendConfigurationCommand(command);
    }
}

std::map<uint32_t, DecisionDataValue> ConfigurationHub::GetDecisionDataValues() const {
    flplatform::MutexLock lock(m_mutex);
    return m_decisionData;
}

std::vector<uint32_t> ConfigurationHub::GetRegisteredFeatures() const {
    flplatform::MutexLock lock(m_mutex);
    std::vector<uint32_t> features;
    for (const auto& [featureId, list] : m_registrations) {
        if (std::any_of(list.begin(), list.end(), [](const Registration& r) { return !r.weak.expired(); })) {
            features.push_back(featureId);
        }
    }
    return features;
}

void ConfigurationHub::HandleIPCConnect() {
    for (const uint32_t featureId : GetRegisteredFeatures()) {
        auto command = ConfigurationCommand::MakeRegisterFeature(featureId);
        m_mutex.AssertNotHeld();
        SendConfigurationCommand(command);
    }
}

bool ConfigurationHub::HandleFeatureConfigurationCommand(const flhelper::BCommand& command) {
    const auto itemId = command.GetParamUInt32Optional(ConfigurationCommand::ParamItemId);
    const auto featureId = command.GetParamUInt32Optional(ConfigurationCommand::ParamFeatureId);
    if (!ConfigurationCommand::IsDelivery(command) || !itemId || !featureId ||
        !command.HasParam(ConfigurationCommand::ParamItemValue)) {
        FL_LOG(LogLevelWarning,
               L"ConfigurationHub::HandleFeatureConfigurationCommand: malformed command dropped");
        return false;
    }
    std::optional<uint8_t> kind;
    if (command.HasParam(ConfigurationCommand::ParamItemKind)) {
        const auto [length, value] = command.GetParamUInt8(ConfigurationCommand::ParamItemKind);
        if (length != 1) {
            FL_LOG(LogLevelWarning,
                   L"ConfigurationHub::HandleFeatureConfigurationCommand: malformed kind dropped");
            return false;
        }
        kind = value;
    }

    std::vector<std::shared_ptr<ConfigurationAdapter>> adapters;
    {
        flplatform::MutexLock lock(m_mutex);
        const auto found = m_registrations.find(*featureId);
        if (found != m_registrations.end()) {
            for (const auto& registration : found->second) {
                if (auto adapter = registration.weak.lock()) adapters.push_back(std::move(adapter));
            }
        }
    }
    if (adapters.empty()) {
        FL_LOG_FORMAT(
            LogLevelInfo,
            boost::wformat(
                L"ConfigurationHub::HandleFeatureConfigurationCommand: feature %1% not registered") %
                *featureId);
        return false;
    }
    const auto value = command.GetParamAsBuffer(ConfigurationCommand::ParamItemValue);
    bool taken = false;
    m_mutex.AssertNotHeld();
    for (const auto& adapter : adapters) {
        taken = adapter->ApplyConfigurationItem(*itemId, value, kind) || taken;
    }
    return taken;
}

void ConfigurationHub::SetCommandSender(CommandSender sender) {
    flplatform::MutexLock lock(m_mutex);
    m_sender = std::move(sender);
}

void ConfigurationHub::SendConfigurationCommand(flhelper::BCommand& command) {
    CommandSender sender;
    {
        flplatform::MutexLock lock(m_mutex);
        sender = m_sender;
    }
    m_mutex.AssertNotHeld();
    if (sender) sender(command);
}

}  // namespace flconfiguration
