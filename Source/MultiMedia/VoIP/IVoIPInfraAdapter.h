#pragma once

namespace flmultimedia {

// The VoIP infrastructure adapter: what VoIP control asks of the side that hosts the sessions. The VoIP
// subsystem declares its operations; the user-interface side implements it.
class IVoIPInfraAdapter {
public:
    virtual ~IVoIPInfraAdapter();
};

}  // namespace flmultimedia
