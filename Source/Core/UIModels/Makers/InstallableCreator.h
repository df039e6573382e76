#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace fluimodels {

// True when every given input is set (a pointer that is not null, a function that is not empty): a maker
// answers empty, without asking its creator, when one of its required inputs is missing.
template <typename... Inputs>
bool AllPresent(const Inputs&... inputs) {
    return (static_cast<bool>(inputs) && ...);
}

template <typename Creator>
class InstallableCreator;

// The creator behind one maker function, process-wide: the application (or a test) installs the real one;
// without one the maker answers an inert product. Installing and making may happen on different threads, so
// the creator is copied under the lock and called outside it: a creator may make other products or install
// creators itself without deadlocking.
template <typename Product, typename... Args>
class InstallableCreator<std::function<std::shared_ptr<Product>(Args...)>> {
public:
    using Creator = std::function<std::shared_ptr<Product>(Args...)>;

    // An empty creator restores the inert default.
    void Install(Creator creator) {
        std::lock_guard lock(m_mutex);
        m_creator = std::move(creator);
    }

    // A copy of the installed creator (empty when none is installed).
    Creator Get() const {
        std::lock_guard lock(m_mutex);
        return m_creator;
    }

    // What the installed creator makes of the inputs; without one, a default-made Inert.
    template <typename Inert>
    std::shared_ptr<Product> Create(Args... args) const {
        if (Creator creator = Get()) return creator(std::forward<Args>(args)...);
        return std::make_shared<Inert>();
    }

private:
    mutable std::mutex m_mutex;
    Creator m_creator;
};

}  // namespace fluimodels
