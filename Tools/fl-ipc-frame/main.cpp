// fl-ipc-frame IPC-DIRECTORY PORT COMMAND-TYPE
//
// Connects to the inter-process channel endpoint of PORT in IPC-DIRECTORY, sends one command of
// COMMAND-TYPE (no parameters) and prints the type of every command it receives, one per line, until the
// other end closes the connection. Exits 0 then, 1 when the connection failed or broke, 2 on bad arguments
// and 3 when nothing ended the exchange within 10 seconds.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"
#include "Platform/LocalSocket/IpcEndpoint.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

int Run(uint16_t port, uint8_t type) {
    using flprocessconnector::ProcessConnector;
    std::promise<int> done;
    std::once_flag doneOnce;
    bool sent = false;
    auto finish = [&](int code) { std::call_once(doneOnce, [&] { done.set_value(code); }); };
    auto connector = std::make_shared<flprocessconnector::TcpProcessConnector>(
        [&](std::weak_ptr<ProcessConnector> weak, ProcessConnector::EventFuncError event) {
            const auto self = weak.lock();
            if (!self) return;
            if (event != ProcessConnector::EventFuncError_None) {
                finish(event == ProcessConnector::EventFuncError_Closed ? 0 : 1);
                return;
            }
            // The first event marks the connection; the later ones bring received commands.
            if (!sent) {
                sent = true;
                self->SendCommand(flhelper::BCommand(type));
            }
            while (const auto command = self->GetNextCommand()) {
                std::cout << static_cast<unsigned>(command->GetCommandType()) << std::endl;
            }
        });
    if (!connector->StartClient(port, true, "127.0.0.1")) return 1;
    auto result = done.get_future();
    const int code =
        result.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? result.get() : 3;
    connector->CloseConnection(ProcessConnector::EventFuncError_None);
    flasyncwrapper::StopGlobalIOService();
    connector.reset();
    flasyncwrapper::DestroyGlobalIOService();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    uint16_t port = 0;
    unsigned type = 0;
    if (argc != 4 || !ParseNumber(argv[2], port) || !ParseNumber(argv[3], type) || type > 255) {
        std::cerr << "usage: fl-ipc-frame IPC-DIRECTORY PORT COMMAND-TYPE (0-255)" << std::endl;
        return 2;
    }
    // The directory is taken as given, as the endpoint of a service started with it.
    flplatform::IpcEndpoint::SetDirectoryForTests(argv[1]);
    return Run(port, static_cast<uint8_t>(type));
}
