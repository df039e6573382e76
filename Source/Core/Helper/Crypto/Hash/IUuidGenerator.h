#pragma once

#include <boost/uuid/uuid.hpp>

namespace flencrypt {

// Makes new random UUIDs (an interface so tests can hand in fixed ones).
class IUuidGenerator {
public:
    virtual ~IUuidGenerator() = default;

    virtual boost::uuids::uuid Generate() = 0;
};

}  // namespace flencrypt
