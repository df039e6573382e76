#include "Core/Settings/MID/MID.h"

#include <boost/format.hpp>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flmid {

namespace {

namespace N = flhelper::SettingsNames;

// Identifiers carry hardware data: they are logged only at the most detailed level.
constexpr int IdentifierLogLevel = 70;

}  // namespace

MID::MID(std::shared_ptr<flsettings::ISettings> settings,
         const std::vector<std::shared_ptr<IMIDHandling>>& handlings, std::shared_ptr<RebootHash> rebootHash)
    : m_settings(std::move(settings)), m_rebootHash(std::move(rebootHash)) {
    for (const auto& handling : handlings) {
        if (handling) m_history.SetMID(handling->GetMIDHandlingVersion(), handling->ComposeMacIdentifier());
    }
    if (GetLogLevel() <= IdentifierLogLevel) {
        LogFormat(boost::wformat(L"MID: history %1%") % m_history.ToString(), IdentifierLogLevel);
    }
}

uint32_t MID::GetEditionForceUpdateFlag() { return 0; }

int32_t MID::Sanitise(int32_t version) {
    return version < 0 || version > MaxSupportedMIDVersion ? 0 : version;
}

std::wstring MID::GetMIDString() const {
    std::lock_guard lock(m_mutex);
    const int32_t version = m_settings ? Sanitise(m_settings->GetInt(N::MIDVersion)) : 0;
    if (m_history.HasMID(version)) return m_history.GetMID(version);
    if (m_history.HasMID(0)) return m_history.GetMID(0);
    return {};
}

int32_t MID::GetMIDVersion() const {
    std::lock_guard lock(m_mutex);
    return m_settings ? Sanitise(m_settings->GetInt(N::MIDVersion)) : 0;
}

void MID::SetMIDVersion(int32_t version) {
    const int32_t stored = Sanitise(version);
    {
        std::lock_guard lock(m_mutex);
        if (m_settings) m_settings->SetValueByLogic(N::MIDVersion, flsettings::SettingValue(stored));
    }
    // The slots run outside the lock so they may read the identifier.
    m_versionChanged(stored);
}

uint32_t MID::GetMIDForceUpdateFlags() const {
    const uint32_t stored = m_settings ? static_cast<uint32_t>(m_settings->GetInt(N::MIDForceUpdate)) : 0;
    return stored | GetEditionForceUpdateFlag();
}

void MID::ResetMIDForceUpdate() {
    if (m_settings) m_settings->SetValueByLogic(N::MIDForceUpdate, flsettings::SettingValue(int32_t{0}));
}

MIDHistory MID::GetMIDHistory() const {
    std::lock_guard lock(m_mutex);
    return m_history;
}

boost::uuids::uuid MID::GetRebootHash() const {
    return m_rebootHash ? m_rebootHash->GetUuid() : boost::uuids::uuid{};
}

std::wstring MID::GetRebootHashText() const {
    return m_rebootHash ? m_rebootHash->GetText() : std::wstring();
}

boost::signals2::connection MID::ConnectMIDVersionChanged(std::function<void(int32_t)> slot) {
    return m_versionChanged.connect(std::move(slot));
}

}  // namespace flmid
