#pragma once

namespace statisticsevents::fl::common {
class GraphicsStatistics;
}

namespace flgui {

// The one-shot graphics report (event "GUI"/"GRA"/"STAT"): the machine's graphics adapters and monitors.
// The platform's implementation fills the two lists; Init runs the report as the application-start report
// runs its own: registered once, sent the first time the statistics configuration enables the event, then
// released.
class GraphicsStatistics {
public:
    virtual ~GraphicsStatistics();

    // Appends one adapter entry per graphics adapter.
    virtual void FillGraphicsAdapters(statisticsevents::fl::common::GraphicsStatistics& message) = 0;
    // Appends one monitor entry per monitor.
    virtual void FillMonitors(statisticsevents::fl::common::GraphicsStatistics& message) = 0;

    // Creates the platform's process-wide instance when there is none and registers its event.
    static void Init();

protected:
    GraphicsStatistics() = default;
    GraphicsStatistics(const GraphicsStatistics&) = delete;
    GraphicsStatistics& operator=(const GraphicsStatistics&) = delete;
};

}  // namespace flgui
