#pragma once

#include <memory>
#include <string>

#include "Application/Core/CallLog.h"
#include "Core/Network/KeepAlive/CKeepAliveClientClient.h"
#include "Core/Network/KeepAlive/InvitationTextStore.h"
#include "Core/Network/KeepAlive/MasterOptionChange.h"

namespace fltest {

// Installs recording stand-ins of the keep-alive layer's operations for the life of the object and removes
// them afterwards. Entries: "InvitationTextStore::Remove <clientId> <number>",
// "HandleMasterOptionChange <option id>", "CKeepAliveClientClient::Reconnect".
class RecordingKeepAlive {
public:
    class Client : public flnetwork::CKeepAliveClientClient {
    public:
        explicit Client(CallLog& log) : m_log(log) {}
        void Reconnect() override { m_log.Add("CKeepAliveClientClient::Reconnect"); }

    private:
        CallLog& m_log;
    };

    // With `withClient` false no keep-alive client is running.
    explicit RecordingKeepAlive(CallLog& log, bool withClient = true) {
        flnetwork::InvitationTextStore::SetRemoveImplementation([&log](int32_t clientId, uint32_t number) {
            log.Add("InvitationTextStore::Remove " + std::to_string(clientId) + " " + std::to_string(number));
        });
        flnetwork::SetMasterOptionChangeImplementation([&log](const flhelper::BCommand& command) {
            log.Add("HandleMasterOptionChange " + std::to_string(command.GetParamUInt8(1).second));
        });
        if (withClient) flnetwork::SetKeepAliveClient(std::make_shared<Client>(log));
    }
    ~RecordingKeepAlive() {
        flnetwork::InvitationTextStore::SetRemoveImplementation({});
        flnetwork::SetMasterOptionChangeImplementation({});
        flnetwork::SetKeepAliveClient({});
    }
    RecordingKeepAlive(const RecordingKeepAlive&) = delete;
    RecordingKeepAlive& operator=(const RecordingKeepAlive&) = delete;
};

}  // namespace fltest
