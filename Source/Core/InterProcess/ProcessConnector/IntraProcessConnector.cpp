#include "Core/InterProcess/ProcessConnector/IntraProcessConnector.h"

#include <utility>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Platform/Threads/MutexLock.h"

namespace flprocessconnector {

IntraProcessConnector::IntraProcessConnector(EventFunction eventFunction)
    : ProcessConnector(std::move(eventFunction)),
      m_strand(std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService(),
                                                            "IntraProcessConnector")) {}

IntraProcessConnector::~IntraProcessConnector() = default;

bool IntraProcessConnector::SendCommand(const flhelper::BCommand& command) {
    const std::shared_ptr<IntraProcessConnector> peer = LockPeer();
    if (!peer) return false;

    auto copy = std::make_shared<flhelper::BCommand>(command);
    const uint64_t size = copy->GetSerializedSize();
    // The event is posted while the peer's queue is locked, so the events of one sender keep the order of
    // the commands they announce.
    flplatform::MutexLock lock(peer->m_queueMutex);
    peer->m_queue.push_back(std::move(copy));
    AddBytesSent(size);
    if (EventFunction peerEvent = peer->GetEventFunction()) {
        std::weak_ptr<ProcessConnector> weakPeer = peer;
        m_strand->Post([peerEvent = std::move(peerEvent), weakPeer = std::move(weakPeer)] {
            peerEvent(weakPeer, EventFuncError_None);
        });
    }
    return true;
}

void IntraProcessConnector::Stop() {
    SetStopped();
    if (const std::shared_ptr<IntraProcessConnector> peer = LockPeer()) {
        if (EventFunction peerEvent = peer->GetEventFunction()) {
            std::weak_ptr<ProcessConnector> weakPeer = peer;
            m_strand->Dispatch([peerEvent = std::move(peerEvent), weakPeer = std::move(weakPeer)] {
                peerEvent(weakPeer, EventFuncError_Closed);
            });
        }
    }
    if (EventFunction ownEvent = GetEventFunction()) {
        m_strand->Post(
            [ownEvent = std::move(ownEvent), self = WeakSelf()] { ownEvent(self, EventFuncError_Closed); });
    }
}

std::shared_ptr<flhelper::BCommand> IntraProcessConnector::GetNextCommand() {
    flplatform::MutexLock lock(m_queueMutex);
    if (m_queue.empty()) return nullptr;
    std::shared_ptr<flhelper::BCommand> command = std::move(m_queue.front());
    m_queue.pop_front();
    AddBytesReceived(command->GetSerializedSize());
    return command;
}

void IntraProcessConnector::CloseConnection(EventFuncError event) {
    // Taken rather than copied, so that of two closes running at once only one raises the event.
    if (EventFunction ownEvent = TakeEventFunction()) {
        if (event != EventFuncError_None) {
            m_strand->Post(
                [ownEvent = std::move(ownEvent), self = WeakSelf(), event] { ownEvent(self, event); });
        }
    }
    flplatform::MutexLock lock(m_peerMutex);
    m_peer.reset();
}

IProcessConnector::ProcessConnectorType IntraProcessConnector::GetType() const {
    return ProcessConnectorType_Intra;
}

std::shared_ptr<flasyncwrapper::IStrand> IntraProcessConnector::GetStrand() const {
    std::shared_ptr<IntraProcessConnector> strandPeer;
    {
        flplatform::MutexLock lock(m_peerMutex);
        strandPeer = m_strandPeer.lock();
    }
    if (strandPeer) return strandPeer->m_strand;
    return m_strand;
}

void IntraProcessConnector::SetPeer(const std::shared_ptr<IntraProcessConnector>& peer) {
    flplatform::MutexLock lock(m_peerMutex);
    m_peer = peer;
    m_strandPeer = peer;
}

std::shared_ptr<IntraProcessConnector> IntraProcessConnector::LockPeer() const {
    flplatform::MutexLock lock(m_peerMutex);
    return m_peer.lock();
}

std::weak_ptr<ProcessConnector> IntraProcessConnector::WeakSelf() { return weak_from_this(); }

}  // namespace flprocessconnector
