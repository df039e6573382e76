#pragma once

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Management/ManagedDevice/Schema/manager.pb.h"

namespace MDv2 {

// The thumbprint of a manager's key and the method that made it.
struct KeyThumbprint {
    // Any value the service sent, known to the schema or not.
    flmd::proto::common::KeyThumbprintType type = flmd::proto::common::SHA256;
    flstd::ByteArrayTuple thumbprint;
};

}  // namespace MDv2
