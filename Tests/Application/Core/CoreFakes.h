#pragma once

#include <boost/system/system_error.hpp>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Application/Core/NameCacheGUI.h"
#include "CallLog.h"
#include "Core/Backend/GuiBackend/GlobalPhoneTable.h"
#include "Core/Backend/GuiBackend/LocalDevice.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/InterProcess/Base/FakeInterProcess.h"
#include "Core/InterProcess/Base/IInterProcessBase.h"
#include "Core/InterProcess/Base/IpcSettings.h"
#include "Core/InterProcess/GUI/InterProcessGUI.h"
#include "Core/InterProcess/ProcessConnector/IntraProcessConnectorServer.h"
#include "Core/Network/Control/INetworkControl.h"
#include "Core/Network/Control/INetworkFactory.h"
#include "Core/Network/Control/IProductFactory.h"
#include "Core/Network/Control/NetworkGlobals.h"
#include "Core/SecureNetwork/Factory/MakeSecureNetwork.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/Session/MeetingSession/AbstractConnectionFactoryLegacy.h"
#include "Core/Session/MeetingSession/AbstractSessionFactory.h"
#include "Core/Session/MeetingSession/AppSessionManager.h"
#include "Core/Session/MeetingSession/CMeetingScheduler.h"
#include "Core/Session/MeetingSession/LoginFactory.h"
#include "Core/Session/MeetingSession/MeetingIncomingSessionFactory.h"
#include "Core/Session/MeetingSession/MeetingLoginStateHandler.h"
#include "Core/Session/MeetingSession/MeetingOutgoingSessionFactory.h"
#include "Core/Session/MeetingSession/MeetingSessionFeatureFactoryClient.h"
#include "Core/Session/MeetingSession/MeetingSessionFeatureFactoryServer.h"
#include "Core/Session/MeetingSession/SendInfoConnectors.h"
#include "Core/Settings/Configuration/IConfigurationHub.h"
#include "MultiMedia/VoIPCentral/VoIPCentral.h"

namespace fltest {

// A configuration hub that logs what reaches it.
class RecordingConfigurationHub : public flconfiguration::IConfigurationHub {
public:
    explicit RecordingConfigurationHub(CallLog& log) : m_log(log) {}
    void SetDecisionDataValue(const std::map<uint32_t, flconfiguration::DecisionDataValue>&) override {
        m_log.Add("hub.SetDecisionDataValue");
    }
    void ClearDecisionDataValue(const std::vector<uint32_t>&) override {
        m_log.Add("hub.ClearDecisionDataValue");
    }
    bool RegisterFeature(uint32_t featureId,
                         const std::shared_ptr<flconfiguration::ConfigurationAdapter>&) override {
        m_log.Add("hub.RegisterFeature:" + std::to_string(featureId));
        return true;
    }
    void UnregisterFeature(uint32_t, const flconfiguration::ConfigurationAdapter*) override {}

private:
    CallLog& m_log;
};

// The user-interface IPC object: keeps every command sent through it and logs the other operations to the
// call log as "ipc.<operation>".
class RecordingInterProcessGUI : public FakeInterProcess {
public:
    explicit RecordingInterProcessGUI(CallLog& log)
        : m_log(log), hub(std::make_shared<RecordingConfigurationHub>(log)) {
        SetConfigurationHub(hub);
    }

    uint32_t SendCommand(flhelper::BCommand& command, uint32_t, ResultCallback, uint32_t, bool) override {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(command);
        return static_cast<uint32_t>(m_sent.size());
    }
    // Answers from connectResults in turn (false once they run out).
    bool Connect(uint32_t portOverride, bool connectToRunningService, bool serviceRunning,
                 const flinterprocessbase::IpcSettings& settings) override {
        m_log.Add("ipc.Connect:" + std::to_string(portOverride) + ":" +
                  (connectToRunningService ? "true" : "false") + ":" + (serviceRunning ? "true" : "false") +
                  ":" + std::to_string(settings.port));
        std::lock_guard lock(m_mutex);
        if (m_connectCalls >= connectResults.size()) return false;
        return connectResults[m_connectCalls++];
    }

    std::vector<flhelper::BCommand> Sent() const {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    void ClearSent() {
        std::lock_guard lock(m_mutex);
        m_sent.clear();
    }

protected:
    void Record(std::string call) override { m_log.Add("ipc." + call); }

private:
    CallLog& m_log;
    mutable std::mutex m_mutex;
    std::vector<flhelper::BCommand> m_sent;
    size_t m_connectCalls = 0;

public:
    std::shared_ptr<RecordingConfigurationHub> hub;
    std::vector<bool> connectResults;
};

class RecordingSecureNetwork : public flsecurenetwork::ISecureNetwork {
public:
    void SendBCommand(uint32_t, const flhelper::BCommand&, SendCompletion) override {}
};

class RecordingNetworkControl : public flnetwork::INetworkControl {
public:
    explicit RecordingNetworkControl(CallLog& log) : m_log(log) {}
    bool StartupCorvane(const std::wstring& language, const std::shared_ptr<void>& extension,
                        const std::wstring& configurationId) override {
        m_log.Add("NetworkControl::StartupCorvane:" + flstd::WideToUtf8(language) + ":" +
                  (extension == expectedExtension ? "extension" : "other") + ":" +
                  flstd::WideToUtf8(configurationId));
        return startupResult;
    }
    void ShutdownCorvane() override { m_log.Add("NetworkControl::ShutdownCorvane"); }
    std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> GetIntraProcessEndpoint()
        const override {
        m_log.Add("NetworkControl::GetIntraProcessEndpoint");
        return server;
    }

    bool startupResult = true;
    std::shared_ptr<void> expectedExtension;
    // A connector server whose side never answers: a joined user-interface IPC object waits for its
    // initialisation until its start limit.
    std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> server =
        std::make_shared<flprocessconnector::IntraProcessConnectorServer>(
            [](std::weak_ptr<flprocessconnector::ProcessConnector>,
               flprocessconnector::ProcessConnector::EventFuncError) {});

private:
    CallLog& m_log;
};

class RecordingSessionManager : public flapplication::AppSessionManager {
public:
    explicit RecordingSessionManager(CallLog& log) : m_log(log) {}
    void Initialize(std::shared_ptr<flsettings::ISettings> settings,
                    std::shared_ptr<flbasesession::IAbstractConnectionFactory> connectionFactory,
                    std::shared_ptr<flapplication::AbstractSessionFactory> sessionFactory,
                    std::shared_ptr<flshared::ISessionHistoryManager> sessionHistory,
                    std::shared_ptr<flapplication::LoginFactory> loginFactory,
                    std::shared_ptr<void> uiHandlers, std::shared_ptr<void> further,
                    std::shared_ptr<flapplication::MeetingLoginStateHandler> loginStateHandler,
                    std::shared_ptr<flinterprocessbase::IInterProcessBase> interProcess,
                    std::shared_ptr<flcreativesystem::ICreativeBackend> creativeBackend,
                    uint16_t connectionValue) override {
        m_log.Add("AppSessionManager::Initialize:" + std::to_string(connectionValue));
        inputs = {settings,   connectionFactory, sessionFactory,    sessionHistory, loginFactory,
                  uiHandlers, further,           loginStateHandler, interProcess,   creativeBackend};
    }
    void SetAccount(std::shared_ptr<flaccount::IAccount>) override {
        m_log.Add("AppSessionManager::SetAccount");
    }
    void ShutDown(bool fully) override {
        m_log.Add(std::string("AppSessionManager::ShutDown:") + (fully ? "true" : "false"));
    }

    // The ten pointer inputs of Initialize, in order.
    std::vector<std::shared_ptr<const void>> inputs;

private:
    CallLog& m_log;
};

class RecordingSessionFactory : public flapplication::AbstractSessionFactory {
public:
    explicit RecordingSessionFactory(CallLog& log) : m_log(log) {}
    void RegisterIncomingSessionFactory(
        std::shared_ptr<flmeetingsession::MeetingIncomingSessionFactory>) override {
        m_log.Add("AbstractSessionFactory::RegisterIncoming");
    }
    void RegisterOutgoingSessionFactory(
        std::shared_ptr<flmeetingsession::MeetingOutgoingSessionFactory>) override {
        m_log.Add("AbstractSessionFactory::RegisterOutgoing");
    }

private:
    CallLog& m_log;
};

class RecordingConnectionFactory : public flapplication::AbstractConnectionFactoryLegacy {
public:
    explicit RecordingConnectionFactory(CallLog& log) : m_log(log) {}
    void SetBackendRoot(std::shared_ptr<flmodellocator::IBackendRoot>) override {
        m_log.Add("ConnectionFactory::SetBackendRoot");
    }
    void SetMeetingLoginStateHandler(std::shared_ptr<flapplication::MeetingLoginStateHandler>) override {
        m_log.Add("ConnectionFactory::SetMeetingLoginStateHandler");
    }

private:
    CallLog& m_log;
};

class RecordingMeetingScheduler : public flmeetingsession::CMeetingScheduler {
public:
    explicit RecordingMeetingScheduler(CallLog& log, NotificationCallback callback)
        : notificationCallback(std::move(callback)), m_log(log) {}
    void SetAccount(std::shared_ptr<flaccount::IAccount>) override {
        m_log.Add("CMeetingScheduler::SetAccount");
    }
    NotificationCallback notificationCallback;

private:
    CallLog& m_log;
};

template <class Interface>
class RecordingFeatureFactory : public Interface {
public:
    RecordingFeatureFactory(CallLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void Initialize() override { m_log.Add(m_name + "::Initialize"); }

private:
    CallLog& m_log;
    std::string m_name;
};

template <class Object>
class PlainObject : public Object {};

// Installs a recording fake for every stand-in the application core creates and removes them again.
class CoreStandInFakes {
public:
    explicit CoreStandInFakes(CallLog& log) : m_log(log) {
        MakeObjects();
        flgui::InterProcessGUI::SetCreator(
            [this](uint32_t processType, const flversion::BuildVersion& version) {
                m_log.Add("InterProcessGUI::Create:" + std::to_string(processType) + ":" +
                          std::to_string(version.GetMajor()) + "." + std::to_string(version.GetMinor()) +
                          "." + std::to_string(version.GetBuild()));
                if (throwOnCreate) {
                    throw boost::system::system_error(
                        boost::system::errc::make_error_code(boost::system::errc::io_error));
                }
                if (!ipcCreated) return std::shared_ptr<flinterprocessbase::IInterProcessBase>();
                return std::static_pointer_cast<flinterprocessbase::IInterProcessBase>(ipc);
            });
        flnetwork::NetworkGlobalsImplementation network;
        network.createNetworkFactory = [this]() -> std::unique_ptr<flnetwork::INetworkFactory> {
            m_log.Add("CreateNetworkFactory");
            if (!networkFactoryAvailable) return nullptr;
            return std::make_unique<NetworkFactory>(*this);
        };
        network.initializeGlobalPointers =
            [this](int32_t mode, std::shared_ptr<flnetwork::IFLNetwork> configuration,
                   std::shared_ptr<flnetwork::IProductFactory> productFactory, std::shared_ptr<void> options,
                   std::shared_ptr<void> product, const flversion::BuildVersion&,
                   const std::wstring& configurationId) {
                m_log.Add("InitializeGlobalPointers:" + std::to_string(mode) + ":" +
                          flstd::WideToUtf8(configurationId) + ":" +
                          (configuration ? "configuration" : "none") + ":" +
                          (productFactory ? "factory" : "none") + ":" + (options ? "options" : "none") + ":" +
                          (product == networkProduct ? "product" : "other"));
                return productFactory ? std::static_pointer_cast<flnetwork::INetworkControl>(networkControl)
                                      : nullptr;
            };
        network.releaseGlobalPointers = [this] { m_log.Add("ReleaseGlobalPointers"); };
        flnetwork::SetNetworkGlobalsImplementation(std::move(network));
        flnetwork::SetSecureNetworkMaker([this] {
            m_log.Add("MakeSecureNetwork");
            return std::make_shared<RecordingSecureNetwork>();
        });

        flapplication::AppSessionManager::SetCreator([this] {
            sessionManager = std::make_shared<RecordingSessionManager>(m_log);
            return sessionManager;
        });
        flapplication::AbstractSessionFactory::SetCreator(
            [this](std::shared_ptr<flapplication::AppSessionManager>) {
                return std::make_shared<RecordingSessionFactory>(m_log);
            });
        flapplication::AbstractConnectionFactoryLegacy::SetCreator(
            [this](std::shared_ptr<flsettings::ISettings>,
                   std::weak_ptr<flinstantsupport::IInstantSupportObserver>,
                   std::shared_ptr<flshared::ISessionHistoryManager>,
                   std::shared_ptr<flinterprocessbase::IInterProcessBase>, uint16_t connectionValue,
                   int32_t mode, std::pair<uint32_t, uint32_t> values) {
                m_log.Add("AbstractConnectionFactoryLegacy:" + std::to_string(connectionValue) + ":" +
                          std::to_string(mode) + ":" + std::to_string(values.first) + "," +
                          std::to_string(values.second));
                return std::make_shared<RecordingConnectionFactory>(m_log);
            });
        flmeetingsession::CMeetingScheduler::SetCreator(
            [this](std::shared_ptr<flinterprocessbase::IInterProcessBase>,
                   flmeetingsession::CMeetingScheduler::NotificationCallback callback) {
                m_log.Add("CMeetingScheduler::Create");
                scheduler = std::make_shared<RecordingMeetingScheduler>(m_log, std::move(callback));
                return scheduler;
            });
        flapplication::LoginFactory::SetCreator(
            [this](std::shared_ptr<flmodellocator::IBackendRoot>, std::shared_ptr<void>,
                   std::shared_ptr<void>, std::shared_ptr<void>,
                   std::shared_ptr<flshared::ISessionHistoryManager>,
                   std::shared_ptr<flsessionoutgoing::TemporaryAuthentcationPasswordManager>,
                   std::shared_ptr<void>, std::shared_ptr<flcreativesystem::ICreativeBackend>,
                   const std::wstring& secondaryId) {
                m_log.Add("LoginFactory:" + flstd::WideToUtf8(secondaryId));
                loginFactory = std::make_shared<PlainObject<flapplication::LoginFactory>>();
                return loginFactory;
            });
        flapplication::MeetingSessionFeatureFactoryServer::SetCreator(
            [this](std::shared_ptr<flsettings::ISettings>, std::shared_ptr<flmodellocator::IBackendRoot>,
                   flstd::nn<std::shared_ptr<flinterprocessbase::IInterProcessBase>>,
                   std::shared_ptr<flapplication::AppSessionManager>,
                   std::shared_ptr<flwindowblacklist::IWindowBlacklist>) {
                m_log.Add("MeetingSessionFeatureFactoryServer");
                return std::make_shared<
                    RecordingFeatureFactory<flapplication::MeetingSessionFeatureFactoryServer>>(
                    m_log, "MeetingSessionFeatureFactoryServer");
            });
        flapplication::MeetingSessionFeatureFactoryClient::SetCreator(
            [this](std::shared_ptr<flsettings::ISettings>, std::shared_ptr<flmodellocator::IBackendRoot>,
                   std::shared_ptr<flinterprocessbase::IInterProcessBase>,
                   std::shared_ptr<flapplication::AppSessionManager>,
                   std::shared_ptr<flapplication::SendInfoConnectors>) {
                m_log.Add("MeetingSessionFeatureFactoryClient");
                return std::make_shared<
                    RecordingFeatureFactory<flapplication::MeetingSessionFeatureFactoryClient>>(
                    m_log, "MeetingSessionFeatureFactoryClient");
            });
        flmeetingsession::MeetingIncomingSessionFactory::SetCreator(
            [this](std::shared_ptr<flapplication::SendInfoConnectors>, std::shared_ptr<flsettings::ISettings>,
                   std::shared_ptr<flapplication::MeetingLoginStateHandler>,
                   std::shared_ptr<flmodellocator::IBackendRoot>, std::function<void(int32_t)> errorCallback,
                   std::shared_ptr<flapplication::MeetingSessionFeatureFactoryServer>,
                   std::shared_ptr<flguibackend::GlobalPhoneTable>) {
                m_log.Add("MeetingIncomingSessionFactory");
                incomingErrorCallback = std::move(errorCallback);
                return std::make_shared<PlainObject<flmeetingsession::MeetingIncomingSessionFactory>>();
            });
        flmeetingsession::MeetingOutgoingSessionFactory::SetCreator(
            [this](std::shared_ptr<flapplication::SendInfoConnectors>, std::shared_ptr<flsettings::ISettings>,
                   std::shared_ptr<flapplication::MeetingLoginStateHandler>,
                   std::shared_ptr<flmodellocator::IBackendRoot>, std::function<void(int32_t)> errorCallback,
                   std::shared_ptr<flapplication::MeetingSessionFeatureFactoryClient>,
                   std::shared_ptr<flguibackend::GlobalPhoneTable>) {
                m_log.Add("MeetingOutgoingSessionFactory");
                outgoingErrorCallback = std::move(errorCallback);
                return std::make_shared<PlainObject<flmeetingsession::MeetingOutgoingSessionFactory>>();
            });
        flapplication::SendInfoConnectors::SetCreator([this] {
            m_log.Add("SendInfoConnectors");
            return std::make_shared<PlainObject<flapplication::SendInfoConnectors>>();
        });
        flapplication::MeetingLoginStateHandler::SetCreator([this] {
            m_log.Add("MeetingLoginStateHandler");
            return std::make_shared<PlainObject<flapplication::MeetingLoginStateHandler>>();
        });
        flguibackend::Detail::LocalDevice::SetCreator(
            [this](std::shared_ptr<flsettings::ISettings>,
                   std::shared_ptr<flinterprocessbase::IInterProcessBase>) {
                m_log.Add("LocalDevice");
                return std::make_shared<PlainObject<flguibackend::Detail::LocalDevice>>();
            });
        flguibackend::GlobalPhoneTable::SetCreator(
            [this](std::shared_ptr<flinterprocessbase::IInterProcessBase>) {
                m_log.Add("GlobalPhoneTable");
                return std::make_shared<PlainObject<flguibackend::GlobalPhoneTable>>();
            });
        flmultimedia::SetVoIPCentralImplementation(
            {[this] { m_log.Add("CreateVoIPCentral"); },
             [this](std::shared_ptr<void>) { m_log.Add("SetVoIPInfraAdapter"); },
             [this] { m_log.Add("DestroyVoIPCentral"); }});
        flgui::NameCacheGUI::SetGlobalCreator([this](const std::shared_ptr<flmodellocator::IBackendRoot>&) {
            m_log.Add("NameCacheGUI::CreateGlobal");
        });
    }

    ~CoreStandInFakes() {
        flgui::InterProcessGUI::SetCreator({});
        flnetwork::SetNetworkGlobalsImplementation({});
        flnetwork::SetSecureNetworkMaker({});
        flapplication::AppSessionManager::SetCreator({});
        flapplication::AbstractSessionFactory::SetCreator({});
        flapplication::AbstractConnectionFactoryLegacy::SetCreator({});
        flmeetingsession::CMeetingScheduler::SetCreator({});
        flmeetingsession::CMeetingScheduler::ResetInstance();
        flapplication::LoginFactory::SetCreator({});
        flapplication::MeetingSessionFeatureFactoryServer::SetCreator({});
        flapplication::MeetingSessionFeatureFactoryClient::SetCreator({});
        flmeetingsession::MeetingIncomingSessionFactory::SetCreator({});
        flmeetingsession::MeetingOutgoingSessionFactory::SetCreator({});
        flapplication::SendInfoConnectors::SetCreator({});
        flapplication::MeetingLoginStateHandler::SetCreator({});
        flguibackend::Detail::LocalDevice::SetCreator({});
        flguibackend::GlobalPhoneTable::SetCreator({});
        flmultimedia::SetVoIPCentralImplementation({});
        flgui::NameCacheGUI::SetGlobalCreator({});
    }

    CoreStandInFakes(const CoreStandInFakes&) = delete;
    CoreStandInFakes& operator=(const CoreStandInFakes&) = delete;

    // What the fakes make or answer; the test may change them before the call.
    std::shared_ptr<RecordingInterProcessGUI> ipc;
    bool ipcCreated = true;
    bool throwOnCreate = false;
    bool networkFactoryAvailable = true;
    std::shared_ptr<RecordingNetworkControl> networkControl;
    std::shared_ptr<void> networkProduct = std::make_shared<int>(7);

    // What the fakes saw.
    std::shared_ptr<RecordingSessionManager> sessionManager;
    std::shared_ptr<RecordingMeetingScheduler> scheduler;
    std::shared_ptr<flapplication::LoginFactory> loginFactory;
    std::function<void(int32_t)> incomingErrorCallback;
    std::function<void(int32_t)> outgoingErrorCallback;

private:
    class ProductFactory : public flnetwork::IProductFactory {
    public:
        explicit ProductFactory(CoreStandInFakes& owner) : m_owner(owner) {}
        std::shared_ptr<void> GetNetwork() override {
            m_owner.m_log.Add("ProductFactory::GetNetwork");
            return m_owner.networkProduct;
        }

    private:
        CoreStandInFakes& m_owner;
    };
    class NetworkFactory : public flnetwork::INetworkFactory {
    public:
        explicit NetworkFactory(CoreStandInFakes& owner) : m_owner(owner) {}
        ~NetworkFactory() override { m_owner.m_log.Add("NetworkFactory released"); }
        std::shared_ptr<flnetwork::IProductFactory> GetProductFactory() override {
            m_owner.m_log.Add("NetworkFactory::GetProductFactory");
            return std::make_shared<ProductFactory>(m_owner);
        }

    private:
        CoreStandInFakes& m_owner;
    };

    CallLog& m_log;

public:
    void MakeObjects() {
        ipc = std::make_shared<RecordingInterProcessGUI>(m_log);
        networkControl = std::make_shared<RecordingNetworkControl>(m_log);
    }
};

}  // namespace fltest
