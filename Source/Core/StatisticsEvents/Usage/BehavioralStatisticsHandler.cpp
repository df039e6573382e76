#include "Core/StatisticsEvents/Usage/BehavioralStatisticsHandler.h"

#include <boost/uuid/uuid.hpp>
#include <utility>

#include "Core/Backend/Account/IAccount.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/MainThread/IDispatcher.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Core/Settings/Writers/SettingsWriters.h"
#include "StatisticsEvents/FL/Common/BehavioralAnalyticsData.pb.h"

namespace flguibackend {

namespace {

using statisticsevents::fl::common::BehavioralAnalyticsData;

constexpr wchar_t InstallationIdSetting[] = L"SUID";
constexpr wchar_t LoggedInSetting[] = L"Is_Logged_In";
constexpr wchar_t CountrySetting[] = L"PublicIPCountry";
constexpr wchar_t AlwaysOnlineSetting[] = L"Always_Online";
constexpr wchar_t UseUdpSetting[] = L"useUDP";
constexpr wchar_t ClientIdOfSessionSetting[] = L"ClientIdOfSession";
constexpr wchar_t ClientIdOfTerminalUserSetting[] = L"ClientIDOfTSUser";

// Written by the settings' own program, not by the user.
constexpr int32_t ChangedByLogic = 1;

// The letters A to Z in lower case; every other byte (UTF-8 sequences included) stays.
std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

flstd::nn<std::shared_ptr<BehavioralStatisticsHandler>> BehavioralStatisticsHandler::Create(
    const std::shared_ptr<flsettings::ISettings>& settings,
    std::shared_ptr<flclientbase::IDispatcher> dispatcher, std::shared_ptr<flaccount::IAccount> account,
    ClientAttributes attributes, SendFunction send, ClientIdGetter clientIdGetter,
    const RegistrationFunction& registration) {
    auto handler = flstd::nn_checked(std::make_shared<BehavioralStatisticsHandler>(
        Token{}, flstd::nn_checked(settings), flstd::nn_checked(std::move(dispatcher)), std::move(account),
        std::move(attributes), std::move(send), std::move(clientIdGetter)));
    handler->Init(registration);
    return handler;
}

BehavioralStatisticsHandler::BehavioralStatisticsHandler(
    Token, const std::shared_ptr<flsettings::ISettings>& settings,
    std::shared_ptr<flclientbase::IDispatcher> dispatcher, std::shared_ptr<flaccount::IAccount> account,
    ClientAttributes attributes, SendFunction send, ClientIdGetter clientIdGetter)
    : m_settings(settings),
      m_dispatcher(std::move(dispatcher)),
      m_account(std::move(account)),
      m_attributes(std::move(attributes)),
      m_send(std::move(send)),
      m_clientIdGetter(std::move(clientIdGetter)),
      m_event(MakeStatisticsEvent()) {}

BehavioralStatisticsHandler::~BehavioralStatisticsHandler() {
    // The settings' connections outlive a dropped handle; end them here.
    m_loginWatcher.disconnect();
    m_countryWatcher.disconnect();
}

flhelper::StatisticsEvent BehavioralStatisticsHandler::MakeStatisticsEvent() {
    return flhelper::StatisticsEvent("FL", "ALL", "BA", "STAT");
}

std::string BehavioralStatisticsHandler::MakeClientIdText(const flstd::ByteArrayWrapper& installationId,
                                                          uint32_t deviceId) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    const uint8_t* bytes = installationId.GetData();
    for (uint64_t i = 0; i < installationId.GetLength(); ++i) {
        const auto mask = static_cast<uint8_t>(deviceId >> (8 * (i % 4)));
        const auto value = static_cast<uint8_t>(bytes[i] ^ mask);
        if (value >= 0x10) text.push_back(Digits[value >> 4]);
        text.push_back(Digits[value & 0x0F]);
    }
    return text;
}

std::string BehavioralStatisticsHandler::MakeUserIdText(uint32_t accountId) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(accountId), static_cast<uint8_t>(accountId >> 8),
                              static_cast<uint8_t>(accountId >> 16), static_cast<uint8_t>(accountId >> 24)};
    flencrypt::CryptoHashSHA2_256 hash;
    hash.UpdateBuffer(flstd::ByteArrayWrapper(bytes, sizeof(bytes)));
    return flstd::WideToUtf8(flstd::Base64Encode(hash.Final()));
}

void BehavioralStatisticsHandler::Init(const RegistrationFunction& registration) {
    if (const auto settings = m_settings.lock()) {
        const auto stored =
            flstd::ByteArrayWrapper::FromByteArrayTuple(settings->GetByteArray(InstallationIdSetting), true);
        if (stored.GetLength() == 0) {
            const boost::uuids::uuid uuid = GenerateRandomUuid();
            m_installationId = flstd::ByteArrayWrapper(uuid.data, uuid.size());
            flsettings::SetSettingValueByteArray(settings, InstallationIdSetting, m_installationId, 0,
                                                 ChangedByLogic);
        } else {
            m_installationId = stored;
        }
    }

    if (!registration) return;
    std::weak_ptr<BehavioralStatisticsHandler> weak = weak_from_this();
    m_registration = registration(m_event, [weak](const flhelper::StatisticsEvent&, bool) {
        if (const auto self = weak.lock()) self->OnWriterReadyToSendCB();
    });
}

void BehavioralStatisticsHandler::SendEventValues(int32_t type, bool interaction, const std::string& category,
                                                  const std::string& action, const std::string& value,
                                                  uint32_t duration) {
    SendEvent({type, interaction, category, action, value, duration, std::string(), 0});
}

void BehavioralStatisticsHandler::SendExperimentEvent(int32_t type, bool interaction,
                                                      const std::string& category, const std::string& action,
                                                      const std::string& value, uint32_t duration,
                                                      const std::string& experimentId,
                                                      uint32_t experimentVariant) {
    SendEvent({type, interaction, category, action, value, duration, experimentId, experimentVariant});
}

void BehavioralStatisticsHandler::SendEvent(const BehavioralStatistics::EventData& event) {
    m_dispatcher->Dispatch([self = shared_from_this(), event]() { self->HandleEvent(event); });
}

bool BehavioralStatisticsHandler::IsWatchingLogin() const { return m_loginWatcher.connected(); }

bool BehavioralStatisticsHandler::IsWatchingCountry() const { return m_countryWatcher.connected(); }

size_t BehavioralStatisticsHandler::GetBufferedEventCount() const { return m_buffer.size(); }

void BehavioralStatisticsHandler::OnWriterReadyToSendCB() {
    std::weak_ptr<BehavioralStatisticsHandler> weak = weak_from_this();
    m_dispatcher->Dispatch([weak]() {
        const auto self = weak.lock();
        if (!self) return;
        self->m_writerReady = true;
        self->SendBufferedEvents();
    });
}

void BehavioralStatisticsHandler::OnLoginCB(const std::wstring&, bool) {
    std::weak_ptr<BehavioralStatisticsHandler> weak = weak_from_this();
    m_dispatcher->Dispatch([weak]() {
        const auto self = weak.lock();
        if (!self) return;
        // A watcher fires once; the next event that still misses the login connects it again.
        self->m_loginWatcher.disconnect();
        self->m_loginWatcher = {};
        self->SendBufferedEvents();
    });
}

void BehavioralStatisticsHandler::OnCountryCB(const std::wstring&, const std::wstring&) {
    std::weak_ptr<BehavioralStatisticsHandler> weak = weak_from_this();
    m_dispatcher->Dispatch([weak]() {
        const auto self = weak.lock();
        if (!self) return;
        self->m_countryWatcher.disconnect();
        self->m_countryWatcher = {};
        self->SendBufferedEvents();
    });
}

bool BehavioralStatisticsHandler::IsReady() const {
    const auto settings = m_settings.lock();
    if (!settings) return false;
    return settings->GetBool(LoggedInSetting) && !settings->GetString(CountrySetting).empty() &&
           m_writerReady;
}

void BehavioralStatisticsHandler::SendBufferedEvents() {
    if (!IsReady()) return;
    auto events = std::exchange(m_buffer, {});
    m_dispatcher->Dispatch([self = shared_from_this(), events = std::move(events)]() {
        for (const auto& event : events) self->HandleEvent(event);
    });
}

void BehavioralStatisticsHandler::HandleEvent(const BehavioralStatistics::EventData& event) {
    const auto settings = m_settings.lock();
    if (!settings) return;

    const bool loggedIn = settings->GetBool(LoggedInSetting);
    const std::wstring country = settings->GetString(CountrySetting);
    if (loggedIn && !country.empty() && m_writerReady) {
        if (m_send) m_send(m_event, BuildMessage(event, settings, country));
        return;
    }

    m_buffer.push_back(event);
    std::weak_ptr<BehavioralStatisticsHandler> weak = weak_from_this();
    if (!loggedIn && !m_loginWatcher.connected()) {
        m_loginWatcher = settings->ConnectBoolChanged(
            LoggedInSetting,
            [weak](const std::wstring& key, bool value) {
                if (const auto self = weak.lock()) self->OnLoginCB(key, value);
            },
            false);
    }
    if (country.empty() && !m_countryWatcher.connected()) {
        m_countryWatcher = settings->ConnectStringChanged(
            CountrySetting,
            [weak](const std::wstring& key, const std::wstring& value) {
                if (const auto self = weak.lock()) self->OnCountryCB(key, value);
            },
            false);
    }
}

uint32_t BehavioralStatisticsHandler::GetDeviceId(
    const std::shared_ptr<flsettings::ISettings>& settings) const {
    if (m_clientIdGetter) {
        if (const uint32_t id = m_clientIdGetter(settings); id != 0) return id;
    }
    return static_cast<uint32_t>(settings->GetInt(m_attributes.terminalServer ? ClientIdOfTerminalUserSetting
                                                                              : ClientIdOfSessionSetting));
}

BehavioralAnalyticsData BehavioralStatisticsHandler::BuildMessage(
    const BehavioralStatistics::EventData& event, const std::shared_ptr<flsettings::ISettings>& settings,
    const std::wstring& country) const {
    BehavioralAnalyticsData message;
    const uint32_t deviceId = GetDeviceId(settings);
    const uint32_t accountId = m_account ? m_account->GetAccountId() : 0;

    message.set_protocol_version("1");
    message.set_data_source(m_attributes.dataSource);
    message.set_app_version(flstd::WideToUtf8(settings->GetVersionText()));
    message.set_client_id(MakeClientIdText(m_installationId, deviceId));
    if (accountId != 0) message.set_user_id(MakeUserIdText(accountId));
    message.set_geo_id(flstd::WideToUtf8(country));
    message.set_user_language(m_attributes.userLanguage);
    message.set_os(m_attributes.os);
    message.set_os_version(m_attributes.osVersion);
    if (event.type >= BehavioralAnalyticsData::View && event.type <= BehavioralAnalyticsData::Timing) {
        message.set_event_type(static_cast<BehavioralAnalyticsData::EventType>(event.type));
    }
    message.set_non_interaction(!event.interaction);
    message.set_event_category(LowerAscii(event.category));
    message.set_event_action(LowerAscii(event.action));
    message.set_event_value(LowerAscii(event.value));
    if (!event.experimentId.empty()) {
        message.set_experiment_id(event.experimentId);
        message.set_experiment_variant(event.experimentVariant);
    }
    message.set_auto_start(settings->GetBool(AlwaysOnlineSetting));
    message.set_use_udp(settings->GetBool(UseUdpSetting));
    if (event.duration != 0) message.set_event_duration(event.duration);
    if (BehavioralAnalyticsData::VersionBuildType_IsValid(m_attributes.buildType)) {
        message.set_version_build_type(
            static_cast<BehavioralAnalyticsData::VersionBuildType>(m_attributes.buildType));
    }
    message.set_device_id(deviceId);
    if (accountId != 0) message.set_account_id(accountId);
    // The licence fields stay unset: this client has no licence data of its own.
    return message;
}

}  // namespace flguibackend
