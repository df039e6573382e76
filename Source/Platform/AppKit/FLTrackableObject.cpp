#include "Platform/AppKit/FLTrackableObject.h"

#include <utility>

#include "Platform/AppKit/FLInstanceObserver.h"

namespace flplatform {

FLTrackableObject::FLTrackableObject(std::string className)
    : m_className(std::move(className)),
      m_token(FLInstanceObserver::sharedInstance().registerInstance(m_className)) {}

FLTrackableObject::FLTrackableObject(const FLTrackableObject& other)
    : m_className(other.m_className),
      m_token(FLInstanceObserver::sharedInstance().registerInstance(m_className)) {}

FLTrackableObject::~FLTrackableObject() { FLInstanceObserver::sharedInstance().unregisterInstance(m_token); }

}  // namespace flplatform
