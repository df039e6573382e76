#pragma once

#include <memory>

namespace flplatform {

// Makes the windows of the meetings the user joins. The tabbing delegate (a window-tabbing
// helper) may be empty; this edition gives none.
class FLClientWindowFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLClientWindowFactoryImpl> initWithTabbingDelegate(
        std::shared_ptr<void> tabbingDelegate);

    const std::shared_ptr<void>& tabbingDelegate() const { return m_tabbingDelegate; }

private:
    std::shared_ptr<void> m_tabbingDelegate;
};

}  // namespace flplatform
