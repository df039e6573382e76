#pragma once

#include <cstdint>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Uuid/TrackingInfo.h"

namespace flprovidercommunication {

// A request to one provider service of the infrastructure, for one command definition (which names the
// request's and the acknowledgement's command types), the provider's reserved id and the command class.
// A concrete request fills the request command's own parameters; the layer adds class, type and, when the
// tracking information is set, the tracking header (SendToProvider).
template <class CommandDefinition, uint32_t ProviderIdValue, uint8_t CommandClassValue>
class ProviderRequest {
public:
    using Definition = CommandDefinition;
    static constexpr uint32_t ProviderId = ProviderIdValue;
    static constexpr uint8_t CommandClass = CommandClassValue;

    ProviderRequest() = default;
    ProviderRequest(const ProviderRequest&) = default;
    ProviderRequest& operator=(const ProviderRequest&) = default;
    virtual ~ProviderRequest() = default;

    // Adds the request's own parameters to the command.
    virtual void FillCommand(flhelper::BCommand& command) const = 0;

    const flhelper::TrackingInfo& GetTrackingInfo() const { return m_tracking; }

protected:
    // Cleared: a request sends a tracking header only when its maker sets one.
    flhelper::TrackingInfo m_tracking;
};

}  // namespace flprovidercommunication
