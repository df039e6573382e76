#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Core/Management/ClientBase/Bridging/FLSignalConnectionWrapper.h"
#include "Core/Management/ClientBase/Bridging/SignalsConnection.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flclientbase {

// The connection holders a view-side object keeps for its whole life; they disconnect when the set goes.
// Safe for calls from several threads.
class AssociatedConnectionSet {
public:
    AssociatedConnectionSet() = default;
    AssociatedConnectionSet(const AssociatedConnectionSet&) = delete;
    AssociatedConnectionSet& operator=(const AssociatedConnectionSet&) = delete;

    // Adds the holder (again does nothing for one already held).
    void addObject(std::shared_ptr<SignalsConnection> connection);
    void addObject(std::shared_ptr<FLSignalConnectionWrapper> connection);

    // The number of holders.
    std::size_t count() const;

private:
    mutable flplatform::AnnotatedMutex m_mutex{"AssociatedConnectionSet"};
    std::vector<std::shared_ptr<SignalsConnection>> m_signalsConnections FL_GUARDED_BY(m_mutex);
    std::vector<std::shared_ptr<FLSignalConnectionWrapper>> m_wrappers FL_GUARDED_BY(m_mutex);
};

}  // namespace flclientbase
