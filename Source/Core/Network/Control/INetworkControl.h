#pragma once

#include <memory>
#include <string>

namespace flprocessconnector {
class IntraProcessConnectorServer;
}

namespace flnetwork {

// The control object of the in-process network core.
class INetworkControl {
public:
    virtual ~INetworkControl();

    // Starts the network with the user-interface language, an extension object (may be empty) and the
    // configuration ID; false on failure.
    virtual bool StartupCorvane(const std::wstring& language, const std::shared_ptr<void>& extension,
                                const std::wstring& configurationId) = 0;
    // Shuts the network down and waits for it within a time limit.
    virtual void ShutdownCorvane() = 0;
    // The network side's server of in-process IPC connections, which the user-interface IPC object joins
    // when the network core runs in the same process; made by a successful StartupCorvane.
    virtual std::shared_ptr<flprocessconnector::IntraProcessConnectorServer> GetIntraProcessEndpoint()
        const = 0;
};

}  // namespace flnetwork
