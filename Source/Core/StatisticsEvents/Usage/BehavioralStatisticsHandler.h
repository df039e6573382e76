#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/nn.h"
#include "Core/StatisticsEvents/Usage/IBehavioralStatisticsHandler.h"

namespace google::protobuf {
class MessageLite;
}

namespace flsettings {
class ISettings;
}

namespace flaccount {
class IAccount;
}

namespace flclientbase {
class IDispatcher;
}

namespace statisticsevents::fl::common {
class BehavioralAnalyticsData;
}

namespace flguibackend {

// Turns the usage events of the user interface into usage-statistics messages and sends them under the
// event "FL-ALL-BA-STAT". Events wait in memory (without bound, oldest first) until the client is logged in
// ("Is_Logged_In"), knows the country of its public address ("PublicIPCountry") and the statistics
// configuration has told the handler that its event is on; then they leave in their order.
//
// The buffer, the writer-ready flag and the two setting watchers are touched only in calls the dispatcher
// runs, so no lock is used; the public operations may be called on any thread. Every callback holds the
// handler weakly. The settings are held weakly too: once they are gone events are dropped.
//
// The identifiers the messages carry are pseudonyms the usage backend expects, not anonymous: the client
// identifier is the installation identifier ("SUID") XOR the device ID, and the user identifier the SHA-256
// of the 32-bit account ID. Both can be reversed, so they are not to be used as anonymous identifiers
// anywhere else.
class BehavioralStatisticsHandler : public IBehavioralStatisticsHandler,
                                    public std::enable_shared_from_this<BehavioralStatisticsHandler> {
    struct Token {};

public:
    // The attributes of this client that every message carries, fixed at creation. Texts are UTF-8.
    struct ClientAttributes {
        std::string userLanguage;
        std::string os;
        std::string osVersion;
        // The process runs in a terminal-server user session: the device ID then comes from
        // "ClientIDOfTSUser" instead of "ClientIdOfSession".
        bool terminalServer = false;
        // Sent as the version build type when it is 0, 1 or 2.
        int32_t buildType = 0;
        std::string dataSource;
    };

    // Hands a message to the statistics pipeline (the process's SendStatisticsEvent).
    using SendFunction = std::function<void(const flhelper::StatisticsEvent& event,
                                            const google::protobuf::MessageLite& message)>;
    // The client's current numeric ID; 0 when none is known.
    using ClientIdGetter = std::function<uint32_t(const std::shared_ptr<flsettings::ISettings>& settings)>;
    using RegistrationCallback = std::function<void(const flhelper::StatisticsEvent& event, bool enabled)>;
    // Registers for the event with the statistics configuration (with immediate notification); the callback
    // is told when the event is on. Answers an empty connection when there is no configuration.
    using RegistrationFunction = std::function<flstd::SignalConnection(const flhelper::StatisticsEvent& event,
                                                                       RegistrationCallback callback)>;

    // Makes the handler and runs Init: reads or creates the installation identifier and registers the
    // handler's event. `settings` and `dispatcher` must not be null; `account` may be.
    static flstd::nn<std::shared_ptr<BehavioralStatisticsHandler>> Create(
        const std::shared_ptr<flsettings::ISettings>& settings,
        std::shared_ptr<flclientbase::IDispatcher> dispatcher, std::shared_ptr<flaccount::IAccount> account,
        ClientAttributes attributes, SendFunction send, ClientIdGetter clientIdGetter,
        const RegistrationFunction& registration);

    BehavioralStatisticsHandler(Token, const std::shared_ptr<flsettings::ISettings>& settings,
                                std::shared_ptr<flclientbase::IDispatcher> dispatcher,
                                std::shared_ptr<flaccount::IAccount> account, ClientAttributes attributes,
                                SendFunction send, ClientIdGetter clientIdGetter);
    ~BehavioralStatisticsHandler() override;

    // The handler's statistics event: product "FL", library "ALL", group "BA", event "STAT".
    static flhelper::StatisticsEvent MakeStatisticsEvent();

    // The client identifier text: each installation-identifier byte XOR the device ID's byte (i mod 4),
    // little-endian, in lower-case hexadecimal without leading zeros, joined without separator.
    static std::string MakeClientIdText(const flstd::ByteArrayWrapper& installationId, uint32_t deviceId);
    // Base64 of the SHA-256 of the account ID's four bytes, least significant first.
    static std::string MakeUserIdText(uint32_t accountId);

    void SendEventValues(int32_t type, bool interaction, const std::string& category,
                         const std::string& action, const std::string& value, uint32_t duration) override;
    void SendExperimentEvent(int32_t type, bool interaction, const std::string& category,
                             const std::string& action, const std::string& value, uint32_t duration,
                             const std::string& experimentId, uint32_t experimentVariant) override;
    void SendEvent(const BehavioralStatistics::EventData& event) override;

    // State of the waiting, for diagnostics: whether a watcher waits for "Is_Logged_In" or for
    // "PublicIPCountry", and how many events wait. Only on the dispatcher's context.
    bool IsWatchingLogin() const;
    bool IsWatchingCountry() const;
    size_t GetBufferedEventCount() const;

private:
    void Init(const RegistrationFunction& registration);
    void OnWriterReadyToSendCB();
    void OnLoginCB(const std::wstring& key, bool value);
    void OnCountryCB(const std::wstring& key, const std::wstring& value);
    bool IsReady() const;
    void SendBufferedEvents();
    // Sends the event when the conditions hold, else buffers it and watches what is missing.
    void HandleEvent(const BehavioralStatistics::EventData& event);
    statisticsevents::fl::common::BehavioralAnalyticsData BuildMessage(
        const BehavioralStatistics::EventData& event, const std::shared_ptr<flsettings::ISettings>& settings,
        const std::wstring& country) const;
    uint32_t GetDeviceId(const std::shared_ptr<flsettings::ISettings>& settings) const;

    const std::weak_ptr<flsettings::ISettings> m_settings;
    const std::shared_ptr<flclientbase::IDispatcher> m_dispatcher;
    const std::shared_ptr<flaccount::IAccount> m_account;
    const ClientAttributes m_attributes;
    const SendFunction m_send;
    const ClientIdGetter m_clientIdGetter;
    const flhelper::StatisticsEvent m_event;
    flstd::ByteArrayWrapper m_installationId;
    flstd::SignalConnection m_registration;
    boost::signals2::connection m_loginWatcher;
    boost::signals2::connection m_countryWatcher;
    bool m_writerReady = false;
    std::vector<BehavioralStatistics::EventData> m_buffer;
};

}  // namespace flguibackend
