#pragma once

#include <memory>

#include "Platform/AppKit/FLMainWindowVisibilityViewModel.h"

namespace fluimodels {
class IRunningSessionCountUIModel;
}

namespace flplatform {

// Makes the main window's visibility view models.
class FLMainWindowVisibilityViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMainWindowVisibilityViewModelFactoryImpl> initWithUIModel(
        std::shared_ptr<fluimodels::IRunningSessionCountUIModel> uiModel);

    const std::shared_ptr<fluimodels::IRunningSessionCountUIModel>& uiModel() const { return m_uiModel; }

    // A new visibility view model over what this factory keeps.
    std::shared_ptr<FLMainWindowVisibilityViewModel> newMainWindowVisibilityViewModel() const;

private:
    std::shared_ptr<fluimodels::IRunningSessionCountUIModel> m_uiModel;
};

}  // namespace flplatform
