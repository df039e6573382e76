#include "Application/UIFactories/WidgetsDependency/IParticipantActions.h"

namespace fluimodels {

IParticipantActions::~IParticipantActions() = default;

}  // namespace fluimodels
