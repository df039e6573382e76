#include "Core/Helper/Process/ProxyOptionsRecord.h"

namespace flhelper {

bool ProxyOptionsRecord::Equals(const ProxyOptionsRecord& other) const {
    return proxyType == other.proxyType && save == other.save && options.Equals(other.options);
}

}  // namespace flhelper
