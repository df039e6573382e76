#pragma once

#include <cstdint>

namespace flapplication {

// A factory of the user-interface side that makes the windows of one kind of meeting session. The UI
// session manager keeps one factory per type.
class FLUISessionFactory {
public:
    virtual ~FLUISessionFactory();

    // The number under which the UI session manager keeps this factory.
    virtual int64_t uiSessionFactoryType() const = 0;
};

}  // namespace flapplication
