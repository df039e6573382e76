#include "Core/Management/ClientBase/Bridging/AssociatedConnectionSet.h"

#include <algorithm>
#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flclientbase {

namespace {

template <class T>
void AddOnce(std::vector<std::shared_ptr<T>>& holders, std::shared_ptr<T> holder) {
    if (!holder || std::find(holders.begin(), holders.end(), holder) != holders.end()) return;
    holders.push_back(std::move(holder));
}

}  // namespace

void AssociatedConnectionSet::addObject(std::shared_ptr<SignalsConnection> connection) {
    flplatform::MutexLock lock(m_mutex);
    AddOnce(m_signalsConnections, std::move(connection));
}

void AssociatedConnectionSet::addObject(std::shared_ptr<FLSignalConnectionWrapper> connection) {
    flplatform::MutexLock lock(m_mutex);
    AddOnce(m_wrappers, std::move(connection));
}

std::size_t AssociatedConnectionSet::count() const {
    flplatform::MutexLock lock(m_mutex);
    return m_signalsConnections.size() + m_wrappers.size();
}

}  // namespace flclientbase
