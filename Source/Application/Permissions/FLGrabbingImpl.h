#pragma once

#include <cstdint>
#include <memory>

#include "Core/Session/Features/WindowBlacklist/IWindowBlacklist.h"

namespace flapplication {

// The window lists of screen capture: windows greyed out in a shared screen go to the window black-list;
// windows left out of capture altogether are kept in the user defaults under "GrabExcludeWindowNrList".
// Main thread.
class FLGrabbingImpl {
public:
    static constexpr const wchar_t* kGrabExcludeWindowNrListKey = L"GrabExcludeWindowNrList";

    // The black-list may be empty: the grey-out list then does nothing.
    static std::shared_ptr<FLGrabbingImpl> initWithWindowBlacklist(
        std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist);
    explicit FLGrabbingImpl(std::shared_ptr<flwindowblacklist::IWindowBlacklist> windowBlacklist);
    ~FLGrabbingImpl();

    FLGrabbingImpl(const FLGrabbingImpl&) = delete;
    FLGrabbingImpl& operator=(const FLGrabbingImpl&) = delete;

    void addWindowNumberToGrayoutList(int64_t windowNumber);
    void removeWindowNumberFromGrayoutList(int64_t windowNumber);
    // Appends the number to the exclude list unless it is there already (a missing list counts as empty).
    void addWindowNumberToExcludeFromGrabList(int64_t windowNumber);
    // Removes the number from the exclude list and writes the list back.
    void removeWindowNumberFromExcludeFromGrabList(int64_t windowNumber);

    const std::shared_ptr<flwindowblacklist::IWindowBlacklist>& windowBlacklist() const noexcept {
        return m_windowBlacklist;
    }

private:
    std::shared_ptr<flwindowblacklist::IWindowBlacklist> m_windowBlacklist;
};

}  // namespace flapplication
