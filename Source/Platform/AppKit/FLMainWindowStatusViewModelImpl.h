#pragma once

#include <memory>

namespace fluimodels {
class IMainWindowStatusUIModel;
}

namespace flplatform {

// The main window's status line.
class FLMainWindowStatusViewModelImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLMainWindowStatusViewModelImpl> initWithUIModel(
        std::shared_ptr<fluimodels::IMainWindowStatusUIModel> uiModel);

    const std::shared_ptr<fluimodels::IMainWindowStatusUIModel>& uiModel() const { return m_uiModel; }

private:
    std::shared_ptr<fluimodels::IMainWindowStatusUIModel> m_uiModel;
};

}  // namespace flplatform
