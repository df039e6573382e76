#pragma once

#include <memory>

namespace flnetwork {

class IProductFactory;

// The platform's network factory; the core keeps only its product factory.
class INetworkFactory {
public:
    virtual ~INetworkFactory();

    virtual std::shared_ptr<IProductFactory> GetProductFactory() = 0;
};

}  // namespace flnetwork
