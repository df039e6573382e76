#include "Application/Shared/ScreenParametersObserver.h"

#include "Platform/Screen/Screens.h"

namespace flshared {

ScreenParametersObserver::ScreenParametersObserver()
    : m_scaleFactor(flplatform::Screens::HighestScaleFactor()),
      m_observation(flplatform::NotificationCenter::Default().AddObserver(
          flplatform::Screens::kScreenParametersChangedNotification,
          [this](const std::any&) { m_scaleFactor.Set(flplatform::Screens::HighestScaleFactor()); })) {}

}  // namespace flshared
