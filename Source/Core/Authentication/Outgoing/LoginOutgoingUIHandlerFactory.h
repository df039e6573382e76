#pragma once

#include <memory>
#include <vector>

namespace flgui {

// Makes the user-interface handlers of outgoing logins (frontend dispatcher, tray handler, statistics
// adapter, login signal, creative backend, console launcher model). The outgoing login is not built yet: a
// stand-in it will fill.
class LoginOutgoingUIHandlerFactory {
public:
    explicit LoginOutgoingUIHandlerFactory(std::vector<std::shared_ptr<void>> inputs = {});
    ~LoginOutgoingUIHandlerFactory();

    // What the object was made from, in the order given.
    const std::vector<std::shared_ptr<void>>& GetInputs() const { return m_inputs; }

private:
    std::vector<std::shared_ptr<void>> m_inputs;
};

}  // namespace flgui
