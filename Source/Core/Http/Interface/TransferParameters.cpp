#include "Core/Http/Interface/TransferParameters.h"

#include <boost/date_time/posix_time/time_formatters.hpp>

namespace flhttp {

std::ostream& operator<<(std::ostream& stream, const TransferParameters& parameters) {
    using boost::posix_time::to_simple_string;
    return stream << "retryDelay=" << to_simple_string(parameters.retryDelay)
                  << " longRetryDelay=" << to_simple_string(parameters.longRetryDelay)
                  << " timeout=" << to_simple_string(parameters.timeout)
                  << " retryWindow=" << to_simple_string(parameters.retryWindow)
                  << " longRetryThreshold=" << to_simple_string(parameters.longRetryThreshold)
                  << " maxRedirects=" << parameters.maxRedirects << " forbidReuse=" << parameters.forbidReuse
                  << " httpVersion=" << static_cast<uint32_t>(parameters.httpVersion);
}

}  // namespace flhttp
