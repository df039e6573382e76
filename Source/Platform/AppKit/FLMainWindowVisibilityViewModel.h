#pragma once

#include <memory>

namespace fluimodels {
class IRunningSessionCountUIModel;
}

namespace flplatform {

// Tells whether the main window shows, from the running-session count.
class FLMainWindowVisibilityViewModel {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMainWindowVisibilityViewModel> initWithUIModel(
        std::shared_ptr<fluimodels::IRunningSessionCountUIModel> uiModel);

    const std::shared_ptr<fluimodels::IRunningSessionCountUIModel>& uiModel() const { return m_uiModel; }

private:
    std::shared_ptr<fluimodels::IRunningSessionCountUIModel> m_uiModel;
};

}  // namespace flplatform
