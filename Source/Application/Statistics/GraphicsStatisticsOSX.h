#pragma once

#include <memory>
#include <mutex>

#include "Application/Statistics/GraphicsStatistics.h"
#include "Core/Helper/Signals/SignalConnection.h"

namespace flgui {

// The graphics report of this platform: the adapters are the PCI display devices the platform layer lists
// (flplatform::FLGraphicsAdapter, in its order), the monitors those of the process-wide monitor list (in
// list order). The process-wide instance holds the event's registration until the report is sent.
class GraphicsStatisticsOSX : public GraphicsStatistics,
                              public std::enable_shared_from_this<GraphicsStatisticsOSX> {
public:
    GraphicsStatisticsOSX();
    ~GraphicsStatisticsOSX() override;

    // Creates the process-wide instance when there is none and registers the event (replacing a
    // registration that still waits). An event that is already enabled is reported during the call.
    static void Init();

    // A copy of the process-wide instance; empty before Init and once the report was sent.
    static std::shared_ptr<GraphicsStatisticsOSX> GetInstance();

    // Drops the process-wide instance (at shutdown).
    static void Release();
    // Tests only: drops the process-wide instance.
    static void ResetForTests();

    void FillGraphicsAdapters(statisticsevents::fl::common::GraphicsStatistics& message) override;
    void FillMonitors(statisticsevents::fl::common::GraphicsStatistics& message) override;

private:
    void OnEventEnabled();
    void ReleaseInstance();

    std::mutex m_mutex;
    flstd::SignalConnection m_registration;
    bool m_sent = false;
};

}  // namespace flgui
