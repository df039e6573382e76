#pragma once

#include <memory>
#include <vector>

namespace flsessionoutgoing {

// Keeps the temporary passwords of incoming authentication. Authentication is not built yet: a stand-in it
// will fill.
class TemporaryAuthentcationPasswordManager {
public:
    explicit TemporaryAuthentcationPasswordManager(std::vector<std::shared_ptr<void>> inputs = {});
    ~TemporaryAuthentcationPasswordManager();

    // What the object was made from, in the order given.
    const std::vector<std::shared_ptr<void>>& GetInputs() const { return m_inputs; }

private:
    std::vector<std::shared_ptr<void>> m_inputs;
};

}  // namespace flsessionoutgoing
