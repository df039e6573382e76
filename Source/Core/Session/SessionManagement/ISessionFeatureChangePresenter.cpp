#include "Core/Session/SessionManagement/ISessionFeatureChangePresenter.h"

namespace flbasesession {

ISessionFeatureChangePresenter::~ISessionFeatureChangePresenter() = default;

}  // namespace flbasesession
