#include "Core/Session/MeetingSession/IAbstractConnectionFactory.h"

namespace flbasesession {

IAbstractConnectionFactory::~IAbstractConnectionFactory() = default;

}  // namespace flbasesession
