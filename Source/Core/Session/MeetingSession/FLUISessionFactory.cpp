#include "Core/Session/MeetingSession/FLUISessionFactory.h"

namespace flapplication {

FLUISessionFactory::~FLUISessionFactory() = default;

}  // namespace flapplication
