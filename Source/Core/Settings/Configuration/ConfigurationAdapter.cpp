#include "Core/Settings/Configuration/ConfigurationAdapter.h"

#include <boost/format.hpp>
#include <exception>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"

namespace flconfiguration {

namespace {

// Whether the bytes are a sound value of the kind.
bool FitsKind(uint8_t kind, const std::vector<uint8_t>& bytes) {
    switch (kind) {
        case ConfigurationAdapter::KindByteArray:
            return true;
        case ConfigurationAdapter::KindBool:
            return bytes.size() == 1 && bytes[0] <= 1;
        case ConfigurationAdapter::KindUInt32:
            return bytes.size() == 4;
        case ConfigurationAdapter::KindString: {
            const std::string text(bytes.begin(), bytes.end());
            return text.empty() || !flstd::Utf8ToWideChecked(text, false).empty();
        }
        default:
            return false;
    }
}

}  // namespace

ConfigurationAdapter::ConfigurationAdapter(uint32_t featureId, std::shared_ptr<IConfigurationHub> hub,
                                           std::shared_ptr<flasyncwrapper::IIOService> ioService)
    : m_featureId(featureId), m_hub(std::move(hub)), m_ioService(std::move(ioService)) {}

ConfigurationAdapter::~ConfigurationAdapter() {
    bool registered = false;
    {
        std::lock_guard lock(m_mutex);
        registered = m_registered;
    }
    if (registered && m_hub) m_hub->UnregisterFeature(m_featureId, this);
}

bool ConfigurationAdapter::RegisterForFeature() {
    if (!m_hub) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"ConfigurationAdapter::RegisterForFeature(%1%): no configuration hub") %
                          m_featureId);
        return false;
    }
    auto self = weak_from_this().lock();
    if (!self) {
        FL_LOG_FORMAT(LogLevelError,
                      boost::wformat(L"ConfigurationAdapter::RegisterForFeature(%1%): adapter not shared") %
                          m_featureId);
        return false;
    }
    if (!m_hub->RegisterFeature(m_featureId, self)) return false;
    std::lock_guard lock(m_mutex);
    m_registered = true;
    return true;
}

void ConfigurationAdapter::SetConfigurationCallback(ConfigurationCallback callback) {
    std::lock_guard lock(m_mutex);
    m_callback = std::move(callback);
}

std::optional<std::vector<uint8_t>> ConfigurationAdapter::GetByteArray(uint32_t itemId) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_decisionData.find(itemId);
    if (found == m_decisionData.end() || found->second.kind != KindByteArray) return std::nullopt;
    return found->second.bytes;
}

bool ConfigurationAdapter::GetBool(uint32_t itemId, bool& value) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_decisionData.find(itemId);
    if (found == m_decisionData.end() || found->second.kind != KindBool) return false;
    value = found->second.bytes[0] != 0;
    return true;
}

bool ConfigurationAdapter::GetUInt32(uint32_t itemId, uint32_t& value) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_decisionData.find(itemId);
    if (found == m_decisionData.end() || found->second.kind != KindUInt32) return false;
    const auto& bytes = found->second.bytes;
    value = 0;
    for (int index = 0; index < 4; ++index) value |= static_cast<uint32_t>(bytes[index]) << (8 * index);
    return true;
}

bool ConfigurationAdapter::GetString(uint32_t itemId, std::string& value) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_decisionData.find(itemId);
    if (found == m_decisionData.end() || found->second.kind != KindString) return false;
    value.assign(found->second.bytes.begin(), found->second.bytes.end());
    return true;
}

ConfigurationAdapter::DecisionData ConfigurationAdapter::GetDecisionData() const {
    std::lock_guard lock(m_mutex);
    return m_decisionData;
}

bool ConfigurationAdapter::ApplyConfigurationItem(uint32_t itemId, const std::vector<uint8_t>& value,
                                                  std::optional<uint8_t> sentKind) {
    const auto types = GetItemTypes();
    const auto declared = types.find(itemId);
    if (declared == types.end()) {
        FL_LOG_FORMAT(LogLevelWarning,
                      boost::wformat(L"ConfigurationAdapter: feature %1% item %2% is not declared, dropped") %
                          m_featureId % itemId);
        return false;
    }
    const uint8_t kind = declared->second;
    if (sentKind && *sentKind != kind) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"ConfigurationAdapter: feature %1% item %2% sent as kind %3% instead of %4%, "
                           L"dropped") %
                m_featureId % itemId % static_cast<int>(*sentKind) % static_cast<int>(kind));
        return false;
    }
    if (value.size() > MaxItemSize) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(
                L"ConfigurationAdapter: feature %1% item %2% has %3% bytes, over the limit, dropped") %
                m_featureId % itemId % value.size());
        return false;
    }
    if (!FitsKind(kind, value)) {
        FL_LOG_FORMAT(
            LogLevelWarning,
            boost::wformat(L"ConfigurationAdapter: feature %1% item %2% is no value of kind %3%, dropped") %
                m_featureId % itemId % static_cast<int>(kind));
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_decisionData[itemId] = Item{kind, value};
    }
    if (m_ioService) {
        m_ioService->Post([weak = weak_from_this()] {
            if (auto self = weak.lock()) self->RunCallback();
        });
    } else {
        RunCallback();
    }
    return true;
}

void ConfigurationAdapter::RunCallback() {
    ConfigurationCallback callback;
    {
        std::lock_guard lock(m_mutex);
        callback = m_callback;
    }
    if (!callback) return;
    // The callback may run on an I/O worker, which must not see an exception.
    try {
        callback();
    } catch (const std::exception& exception) {
        LogException(L"ConfigurationAdapter: configuration callback failed: ", exception);
    }
}

}  // namespace flconfiguration
