#pragma once

#include <memory>
#include <vector>

namespace flgui {

// Asks the user to confirm an outgoing login on the desktop. The outgoing login is not built yet: a stand-in
// it will fill.
class LoginOutgoingUserConfirmationDesktop {
public:
    explicit LoginOutgoingUserConfirmationDesktop(std::vector<std::shared_ptr<void>> inputs = {});
    ~LoginOutgoingUserConfirmationDesktop();

    // What the object was made from, in the order given.
    const std::vector<std::shared_ptr<void>>& GetInputs() const { return m_inputs; }

private:
    std::vector<std::shared_ptr<void>> m_inputs;
};

}  // namespace flgui
