#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"

#include <boost/signals2/connection.hpp>
#include <mutex>
#include <utility>

#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Management/ClientBase/UserLocale.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flclientstatistics {

using statisticsevents::fl::common::GenericCoreData;
using statisticsevents::fl::common::GenericCoreData_FLVersionType;

namespace {

struct State {
    // Guards everything but the client-ID cache.
    std::mutex mutex;
    std::weak_ptr<flsettings::ISettings> settings;
    boost::signals2::scoped_connection sessionIdChanged;
    boost::signals2::scoped_connection terminalServerIdChanged;
    flversion::BuildVersion buildVersion;
    GenericStatisticsWriter::LanguageFunction languageFunction;
    std::shared_ptr<IUUIDReader> uuidReader;
    // Built at the first core data and kept for the life of the process.
    std::optional<GenericCoreData_FLVersionType> versionMessage;

    std::mutex clientIdMutex;
    uint32_t clientId = 0;
    bool clientIdKnown = false;
};

State& GlobalState() {
    static State state;
    return state;
}

std::shared_ptr<flsettings::ISettings> LockedSettings() {
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.settings.lock();
}

GenericCoreData_FLVersionType VersionMessage() {
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.versionMessage) {
        GenericCoreData_FLVersionType version;
        version.set_major_version(state.buildVersion.GetMajor());
        version.set_minor_version(state.buildVersion.GetMinor());
        version.set_release(state.buildVersion.GetBuild());
        version.set_module(flstd::WideToUtf8(flversion::GetEditionCode()));
        state.versionMessage = std::move(version);
    }
    return *state.versionMessage;
}

}  // namespace

void GenericStatisticsWriter::SetSettingsPtr(const std::shared_ptr<flsettings::ISettings>& settings) {
    namespace K = flclientbase::ClientSettingsKeys;
    boost::signals2::connection sessionIdChanged;
    boost::signals2::connection terminalServerIdChanged;
    if (settings) {
        // The handlers read the settings anew; the signal's value is the one before the change.
        const auto refresh = [](const std::wstring&, int32_t) { RefreshClientId(); };
        sessionIdChanged = settings->ConnectIntChanged(K::ClientIdOfSession, refresh, false);
        terminalServerIdChanged = settings->ConnectIntChanged(K::ClientIDOfTSUser, refresh, false);
    }
    {
        State& state = GlobalState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.settings = settings;
        // Assigning disconnects the earlier connections.
        state.sessionIdChanged = sessionIdChanged;
        state.terminalServerIdChanged = terminalServerIdChanged;
    }
    RefreshClientId();
}

void GenericStatisticsWriter::SetBuildVersion(const flversion::BuildVersion& buildVersion) {
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.buildVersion = buildVersion;
}

void GenericStatisticsWriter::SetLanguageFunction(LanguageFunction languageFunction) {
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.languageFunction = std::move(languageFunction);
}

void GenericStatisticsWriter::SetUUIDReader(const std::shared_ptr<IUUIDReader>& uuidReader) {
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.uuidReader = uuidReader;
}

uint32_t GenericStatisticsWriter::ReadClientId(const std::shared_ptr<flsettings::ISettings>& settings) {
    namespace K = flclientbase::ClientSettingsKeys;
    if (!settings) return 0;
    uint32_t clientId = static_cast<uint32_t>(flhelper::GetValueForClientId(settings, std::wstring()));
    if (clientId == 0) {
        const wchar_t* name = GetOsSessionId() != 0 ? K::ClientIDOfTSUser : K::ClientIdOfSession;
        clientId = static_cast<uint32_t>(settings->GetInt(name));
    }
    return clientId;
}

void GenericStatisticsWriter::RefreshClientId() {
    const std::shared_ptr<flsettings::ISettings> settings = LockedSettings();
    if (!settings) return;
    const uint32_t clientId = ReadClientId(settings);
    if (clientId == 0) return;
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.clientIdMutex);
    state.clientId = clientId;
    state.clientIdKnown = true;
}

std::optional<uint32_t> GenericStatisticsWriter::GetCachedClientId() {
    State& state = GlobalState();
    std::lock_guard<std::mutex> lock(state.clientIdMutex);
    if (!state.clientIdKnown) return std::nullopt;
    return state.clientId;
}

GenericCoreData GenericStatisticsWriter::CreateGenericCoreData() {
    RefreshClientId();
    GenericCoreData data;
    if (const std::optional<uint32_t> clientId = GetCachedClientId()) data.set_corvane_id(*clientId);
    *data.mutable_ferrolink_version() = VersionMessage();
    // The platform's wire values stay those the backend knows this client by.
    data.set_os(GenericCoreData::OSX);
    data.set_os_identifier(flstd::WideToUtf8(GetOsVersionString()));
    data.set_os_language(flstd::WideToUtf8(GetUserLanguageCode()));
    // The licence fields stay unset: this client has no licence data.

    LanguageFunction languageFunction;
    std::shared_ptr<IUUIDReader> uuidReader;
    std::shared_ptr<flsettings::ISettings> settings;
    {
        State& state = GlobalState();
        std::lock_guard<std::mutex> lock(state.mutex);
        languageFunction = state.languageFunction;
        uuidReader = state.uuidReader;
        settings = state.settings.lock();
    }
    if (languageFunction) data.set_fl_lang(flstd::WideToUtf8(languageFunction()));
    data.set_os_country(flstd::WideToUtf8(GetCountryDisplayName()));
    if (uuidReader) data.set_settings_uuid(UuidToUtf8String(uuidReader->GetUUID(), UuidFormDigitsOnly));
    if (settings) {
        data.set_country_code(
            flstd::WideToUtf8(settings->GetString(flclientbase::ClientSettingsKeys::PublicIPCountry)));
    }
    return data;
}

void GenericStatisticsWriter::ResetForTests() {
    State& state = GlobalState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.settings.reset();
        state.sessionIdChanged.disconnect();
        state.terminalServerIdChanged.disconnect();
        state.buildVersion = flversion::BuildVersion();
        state.languageFunction = nullptr;
        state.uuidReader.reset();
        state.versionMessage.reset();
    }
    std::lock_guard<std::mutex> lock(state.clientIdMutex);
    state.clientId = 0;
    state.clientIdKnown = false;
}

GenericCoreData CreateGenericCoreData() { return GenericStatisticsWriter::CreateGenericCoreData(); }

}  // namespace flclientstatistics
