#pragma once

#include <memory>

namespace flnetwork {

// The platform's product factory: hands out the network object the network core is built on.
class IProductFactory {
public:
    virtual ~IProductFactory();

    virtual std::shared_ptr<void> GetNetwork() = 0;
};

}  // namespace flnetwork
