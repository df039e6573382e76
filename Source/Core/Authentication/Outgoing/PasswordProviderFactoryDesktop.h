#pragma once

#include <memory>
#include <vector>

namespace flgui {

// Makes the password providers of outgoing logins on the desktop. The outgoing login is not built yet: a
// stand-in it will fill.
class PasswordProviderFactoryDesktop {
public:
    explicit PasswordProviderFactoryDesktop(std::vector<std::shared_ptr<void>> inputs = {});
    ~PasswordProviderFactoryDesktop();

    // What the object was made from, in the order given.
    const std::vector<std::shared_ptr<void>>& GetInputs() const { return m_inputs; }

private:
    std::vector<std::shared_ptr<void>> m_inputs;
};

}  // namespace flgui
