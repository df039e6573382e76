// fl-scripted-ipc-service IPC-DIRECTORY PORT SECRETS-FILE [options]
//
// The service end of the IPC channel as a scripted test peer in a process of its own: accepts on the socket
// file "ipc-<PORT>" in IPC-DIRECTORY, authenticates clients with the secrets of SECRETS-FILE (read, or
// created when missing, as the product keeps them) and answers their Control_InitIPC. Prints "ready" once
// it listens, then one line per thing that happens ("nonce-answered", "authenticated", "init-answered 2",
// "closed" ...), and runs until SIGINT or SIGTERM (exit 0). Exit 1 when it cannot listen, 2 on bad arguments.
//
// Options:
//   --mask N           parameter 3 of the response (default 3); --no-mask leaves it out
//   --version A.B.C    the version it answers with (default: this build's)
//   --check-version    refuse a Control_InitIPC of another version (Control_DisconnectIPC, reason 8)
//   --silent-init      never answer Control_InitIPC
//   --silent-auth      never answer the client's nonce
//   --wrong-answer     answer the client's nonce with the check secret (a wrong answer)
//   --answer-commands  answer every command of another class than 1 (same class and type, 250 = its 255)
//   --terminate-after-init         send Control_TerminateProcess after answering Control_InitIPC
//   --disconnect-after-init REASON send Control_DisconnectIPC with REASON after answering Control_InitIPC

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/system/system_error.hpp>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Peers/ScriptedIpcService/ScriptedIpcService.h"
#include "Platform/LocalSocket/IpcEndpoint.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseVersion(const std::string& text, fltest::ScriptedIpcService::Script& script) {
    const auto first = text.find('.');
    const auto second = first == std::string::npos ? std::string::npos : text.find('.', first + 1);
    if (second == std::string::npos) return false;
    uint32_t parts[3] = {};
    if (!ParseNumber(text.substr(0, first), parts[0]) ||
        !ParseNumber(text.substr(first + 1, second - first - 1), parts[1]) ||
        !ParseNumber(text.substr(second + 1), parts[2])) {
        return false;
    }
    script.major = std::to_wstring(parts[0]);
    script.minor = std::to_wstring(parts[1]);
    script.build = std::to_wstring(parts[2]);
    return true;
}

struct Options {
    std::string directory;
    uint16_t port = 0;
    std::string secretsFile;
    fltest::ScriptedIpcService::Script script;
    bool terminateAfterInit = false;
    std::optional<uint32_t> disconnectAfterInit;
};

bool ParseArguments(int argc, char** argv, Options& options) {
    if (argc < 4 || !ParseNumber(argv[2], options.port)) return false;
    options.directory = argv[1];
    options.secretsFile = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--mask" && hasValue) {
            uint32_t mask = 0;
            if (!ParseNumber(std::string(argv[++i]), mask)) return false;
            options.script.runningMask = mask;
        } else if (option == "--no-mask") {
            options.script.runningMask.reset();
        } else if (option == "--version" && hasValue) {
            if (!ParseVersion(argv[++i], options.script)) return false;
        } else if (option == "--check-version") {
            options.script.checkVersion = true;
        } else if (option == "--silent-init") {
            options.script.initAnswer = fltest::ScriptedIpcService::InitAnswer::Silent;
        } else if (option == "--silent-auth") {
            options.script.answerNonce = false;
        } else if (option == "--wrong-answer") {
            options.script.answerWithCheckSecret = true;
        } else if (option == "--answer-commands") {
            options.script.answerCommands = true;
        } else if (option == "--terminate-after-init") {
            options.terminateAfterInit = true;
        } else if (option == "--disconnect-after-init" && hasValue) {
            uint32_t reason = 0;
            if (!ParseNumber(std::string(argv[++i]), reason)) return false;
            options.disconnectAfterInit = reason;
        } else {
            return false;
        }
    }
    return true;
}

int Run(Options options) {
    options.script.secrets = flinterprocessbase::IpcSecrets::LoadOrCreate(options.secretsFile);
    std::mutex outputMutex;
    auto print = [&outputMutex](const std::string& line) {
        std::lock_guard lock(outputMutex);
        std::cout << line << std::endl;
    };
    int code = 0;
    {
        fltest::ScriptedIpcService service(options.script);
        service.SetObserver([&](const std::string& line) {
            print(line);
            if (line.rfind("init-answered", 0) != 0) return;
            if (options.terminateAfterInit) service.SendTerminateProcess();
            if (options.disconnectAfterInit) service.SendDisconnectIpc(*options.disconnectAfterInit);
        });
        try {
            service.Listen(options.port);
        } catch (const boost::system::system_error& error) {
            std::cerr << "fl-scripted-ipc-service: cannot listen on port " << options.port << ": "
                      << error.what() << std::endl;
            code = 1;
        }
        if (code == 0) {
            boost::asio::io_context signals;
            boost::asio::signal_set stop(signals, SIGINT, SIGTERM);
            stop.async_wait([](const boost::system::error_code&, int) {});
            print("ready");
            signals.run();
        }
        service.SetObserver({});
        service.Stop();
    }
    flasyncwrapper::StopGlobalIOService();
    flasyncwrapper::DestroyGlobalIOService();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::cerr << "usage: fl-scripted-ipc-service IPC-DIRECTORY PORT SECRETS-FILE [--mask N | --no-mask] "
                     "[--version A.B.C] [--check-version] [--silent-init] [--silent-auth] [--wrong-answer] "
                     "[--answer-commands] [--terminate-after-init] [--disconnect-after-init REASON]"
                  << std::endl;
        return 2;
    }
    // The directory is taken as given: the client under test is pointed at the same one.
    flplatform::IpcEndpoint::SetDirectoryForTests(options.directory);
    return Run(std::move(options));
}
