#pragma once

#include <memory>

namespace fluimodels {
class ICreativeMessageBoxUIModel;
}

namespace flplatform {

// Makes the view models of the message box in which a creative is shown.
class FLCreativeMessageBoxViewModelFactoryImpl {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLCreativeMessageBoxViewModelFactoryImpl> initWithUIModel(
        std::shared_ptr<fluimodels::ICreativeMessageBoxUIModel> uiModel);

    const std::shared_ptr<fluimodels::ICreativeMessageBoxUIModel>& uiModel() const { return m_uiModel; }

private:
    std::shared_ptr<fluimodels::ICreativeMessageBoxUIModel> m_uiModel;
};

}  // namespace flplatform
