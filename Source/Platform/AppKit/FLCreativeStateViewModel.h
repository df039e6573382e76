#pragma once

#include <memory>

namespace fluimodels {
class ICreativeStateUIModel;
}

namespace flplatform {

// The creatives the main window shows.
class FLCreativeStateViewModel {
public:
    // Keeps what it is given, in this order (any of it may be empty).
    static std::shared_ptr<FLCreativeStateViewModel> initWithUIModel(
        std::shared_ptr<fluimodels::ICreativeStateUIModel> uiModel);

    const std::shared_ptr<fluimodels::ICreativeStateUIModel>& uiModel() const { return m_uiModel; }

private:
    std::shared_ptr<fluimodels::ICreativeStateUIModel> m_uiModel;
};

}  // namespace flplatform
