#pragma once

#include <memory>

#include "Platform/AppKit/FLCreativeStateViewModel.h"

namespace fluimodels {
class ICreativeStateUIModel;
}

namespace flplatform {

// Makes the creative-state view models.
class FLCreativeStateViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLCreativeStateViewModelFactoryImpl> initWithUIModel(
        std::shared_ptr<fluimodels::ICreativeStateUIModel> uiModel);

    const std::shared_ptr<fluimodels::ICreativeStateUIModel>& uiModel() const { return m_uiModel; }

    // A new creative-state view model over what this factory keeps.
    std::shared_ptr<FLCreativeStateViewModel> newCreativeStateViewModel() const;

private:
    std::shared_ptr<fluimodels::ICreativeStateUIModel> m_uiModel;
};

}  // namespace flplatform
