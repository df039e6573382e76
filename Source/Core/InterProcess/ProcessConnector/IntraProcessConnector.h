#pragma once

#include <deque>
#include <memory>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/InterProcess/ProcessConnector/ProcessConnector.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flprocessconnector {

// One of two connectors joined inside one process (IntraProcessConnectorServer::Connect joins them). A
// command sent on one is copied into the other's receive queue, and the receiver's event function is told
// EventFuncError_None once per command, on the sender's strand; the receiver drains its queue with
// GetNextCommand, so a later event may find it empty. Nothing is framed: the byte counters count each
// command's serialised size.
//
// Always owned by a shared pointer. Neither side keeps the other alive.
class IntraProcessConnector : public ProcessConnector {
public:
    // The event function is copied; the connector gets its own strand on the process-wide I/O service.
    explicit IntraProcessConnector(EventFunction eventFunction);
    // Drops what is still queued; raises nothing.
    ~IntraProcessConnector() override;

    // Copies the command into the peer's queue and tells the peer; false when there is no peer (never
    // joined, closed, or the peer is gone). Any thread.
    bool SendCommand(const flhelper::BCommand& command) override;
    // Marks stopped and raises EventFuncError_Closed on the peer (through this connector's strand) and on
    // itself (posted to its own strand). Delivery keeps working while both sides exist.
    void Stop() override;
    // The oldest received command, or nothing. Any thread.
    std::shared_ptr<flhelper::BCommand> GetNextCommand() override;
    // Raises `event` (unless EventFuncError_None) to its own event function, clears it and drops the peer;
    // the peer is not told.
    void CloseConnection(EventFuncError event) override;
    ProcessConnectorType GetType() const override;
    // The strand this connector's data events arrive on: the peer's while the peer exists, its own when
    // it never had one or the peer is gone, so a caller always gets a live strand.
    std::shared_ptr<flasyncwrapper::IStrand> GetStrand() const override;

    // Makes `peer` the other end (the server's join; both sides are set).
    void SetPeer(const std::shared_ptr<IntraProcessConnector>& peer);

private:
    std::shared_ptr<IntraProcessConnector> LockPeer() const;
    std::weak_ptr<ProcessConnector> WeakSelf();

    const std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;

    mutable flplatform::AnnotatedMutex m_queueMutex{"IntraProcessConnector queue"};
    std::deque<std::shared_ptr<flhelper::BCommand>> m_queue FL_GUARDED_BY(m_queueMutex);

    // The link to the other side, and the side whose strand GetStrand answers: that one survives
    // CloseConnection, since the events already posted by the peer still run on its strand.
    mutable flplatform::AnnotatedMutex m_peerMutex{"IntraProcessConnector peer"};
    std::weak_ptr<IntraProcessConnector> m_peer FL_GUARDED_BY(m_peerMutex);
    std::weak_ptr<IntraProcessConnector> m_strandPeer FL_GUARDED_BY(m_peerMutex);
};

}  // namespace flprocessconnector
