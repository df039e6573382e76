#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

namespace flencrypt {

class Certificate;

// A CA's signed statement that a certificate is valid until a given time.
class IRevocationCheckResult {
public:
    virtual ~IRevocationCheckResult() = default;

    // True when the statement vouches for `certificate` under `caCertificate` at `time`.
    virtual bool Check(const Certificate& certificate, const Certificate& caCertificate,
                       const boost::posix_time::ptime& time) const = 0;
};

}  // namespace flencrypt
