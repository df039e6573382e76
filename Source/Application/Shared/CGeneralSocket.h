#pragma once

#include "Application/Shared/IGeneralSocket.h"

namespace flshared {

// The common base of the session sockets of the user-interface side; the pseudo socket is the only one.
class CGeneralSocket : public IGeneralSocket {
public:
    ~CGeneralSocket() override;
};

}  // namespace flshared
