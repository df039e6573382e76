#include "Application/UIFactories/SessionFactories/FLMeetingUISessionFactoryBase.h"

#include <utility>

namespace flapplication {

FLMeetingUISessionFactoryBase::FLMeetingUISessionFactoryBase(SharedArguments shared)
    : m_shared(std::move(shared)) {}

int64_t FLMeetingUISessionFactoryBase::uiSessionFactoryType() const { return MeetingUISessionFactoryType; }

}  // namespace flapplication
