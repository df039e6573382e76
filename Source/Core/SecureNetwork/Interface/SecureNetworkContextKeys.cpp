#include "Core/SecureNetwork/Interface/SecureNetworkContextKeys.h"

namespace flsecurenetwork {

const ContextKey<boost::posix_time::time_duration> SendTimeoutKey;

}  // namespace flsecurenetwork
