#pragma once

#include <boost/uuid/uuid.hpp>

namespace flsecurenetwork {

// The identity of one kind of value a packet's Context can carry. Each key object draws a random uuid when
// it is constructed; two keys are the same key exactly when their uuids are equal. Keys are process-wide
// constants built during static initialisation and never copied: a Context stores only the uuid.
class ContextKeyBase {
public:
    ContextKeyBase();
    ContextKeyBase(const ContextKeyBase&) = delete;
    ContextKeyBase& operator=(const ContextKeyBase&) = delete;
    virtual ~ContextKeyBase();

    const boost::uuids::uuid& GetId() const noexcept { return m_id; }

private:
    const boost::uuids::uuid m_id;
};

}  // namespace flsecurenetwork
