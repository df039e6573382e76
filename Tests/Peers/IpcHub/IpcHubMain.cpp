// fl-ipc-hub IPC-DIRECTORY PORT-SETTING SECRETS-FILE VERSION
//
// The service's IPC hub in a process of its own, for tests from outside: the hub with its intra-process
// and local-socket handlers, the process initialisation of a service of VERSION (A.B.C) and a class-2
// handler that answers every command. The socket handler listens as the service does in network mode 2:
// PORT-SETTING is the "IPC_Port_Service" value (5939 gives the socket file "ipc-6039" in IPC-DIRECTORY).
// Peers authenticate with the secrets of SECRETS-FILE (read, or created when missing). Prints "ready" once
// it listens, then "answered <class>.<type>" per answer, and runs until SIGINT or SIGTERM (exit 0). Exit 1
// when it cannot listen, 2 on bad arguments.

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Version/BuildVersion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Network/InterProcessNetwork.h"
#include "Core/InterProcess/Network/IntraIpcConnectionHandler.h"
#include "Core/InterProcess/Network/IpcDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IpcInitConnectionDarwin.h"
#include "Core/InterProcess/Network/IpcProcessConnectionRegistrar.h"
#include "Core/InterProcess/Network/TcpIpcConnectionHandler.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Peers/IpcHub/AnsweringServiceHandler.h"
#include "Platform/LocalSocket/IpcEndpoint.h"

namespace {

constexpr int NetworkMode = 2;
constexpr uint8_t ServiceClass = 2;
constexpr int32_t HandlerPriority = 4;
constexpr uint32_t MeetingJoinEditionId = 10;

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

struct Options {
    std::string directory;
    int32_t portSetting = 0;
    std::string secretsFile;
    uint32_t version[3] = {};
};

bool ParseArguments(int argc, char** argv, Options& options) {
    if (argc != 5 || !ParseNumber(std::string(argv[2]), options.portSetting)) return false;
    options.directory = argv[1];
    options.secretsFile = argv[3];
    const std::string version = argv[4];
    const auto first = version.find('.');
    const auto second = first == std::string::npos ? std::string::npos : version.find('.', first + 1);
    return second != std::string::npos && ParseNumber(version.substr(0, first), options.version[0]) &&
           ParseNumber(version.substr(first + 1, second - first - 1), options.version[1]) &&
           ParseNumber(version.substr(second + 1), options.version[2]);
}

int Run(const Options& options) {
    std::mutex outputMutex;
    auto print = [&outputMutex](const std::string& line) {
        std::lock_guard lock(outputMutex);
        std::cout << line << std::endl;
    };
    flinterprocessbase::IpcSecrets::SetForTests(
        flinterprocessbase::IpcSecrets::LoadOrCreate(options.secretsFile));
    int code = 0;
    {
        // Settings in memory only: the program must not touch the machine's preferences.
        auto settings =
            std::make_shared<flhelper::Settings>(L"IpcHubSettings", 0, flhelper::Settings::ConverterList{},
                                                 flsettings::RegistryView::Default, nullptr, false);
        settings->SetValueByLogic(flhelper::SettingsNames::IPC_Port_Service,
                                  flsettings::SettingValue(options.portSetting));
        auto reasons = std::make_shared<flnetwork::IpcDisconnectReasonManipulationRegistrar>();
        auto registrar = std::make_shared<flnetwork::IpcProcessConnectionRegistrar>(reasons);
        auto intra = flnetwork::IntraIpcConnectionHandler::Create();
        auto tcp = flnetwork::TcpIpcConnectionHandler::Create(settings, NetworkMode);
        auto hub = flnetwork::InterProcessNetwork::Create(settings, registrar, tcp, nullptr, intra);
        auto init = flnetwork::IpcInitConnectionDarwin::Create(
            nullptr, hub, registrar, nullptr,
            flversion::BuildVersion(options.version[0], options.version[1], options.version[2], L"", ""));
        auto answering = std::make_shared<fltest::AnsweringServiceHandler>(hub, print);
        hub->SetDefaultHandler(ServiceClass, {HandlerPriority, answering});
        hub->Start();
        if (tcp->GetPort() == 0) {
            std::cerr << "fl-ipc-hub: cannot listen for port setting " << options.portSetting << std::endl;
            code = 1;
        } else {
            boost::asio::io_context signals;
            boost::asio::signal_set stop(signals, SIGINT, SIGTERM);
            stop.async_wait([](const boost::system::error_code&, int) {});
            print("ready");
            signals.run();
        }
        hub->Stop();
    }
    flasyncwrapper::StopGlobalIOService();
    flasyncwrapper::DestroyGlobalIOService();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::cerr << "usage: fl-ipc-hub IPC-DIRECTORY PORT-SETTING SECRETS-FILE VERSION(A.B.C)" << std::endl;
        return 2;
    }
    // The edition before anything reads it, as the application's start does: without one the process
    // initialisation holds back its answer to a peer that names no edition until that peer asks again.
    flversion::SetEditionId(MeetingJoinEditionId);
    // The directory is taken as given: the clients under test are pointed at the same one.
    flplatform::IpcEndpoint::SetDirectoryForTests(options.directory);
    return Run(options);
}
