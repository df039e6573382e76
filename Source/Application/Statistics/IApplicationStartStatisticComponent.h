#pragma once

namespace statisticsevents::fl::common {
class ApplicationStartStatistics;
}

namespace flapplication {

// The part of the application that knows what the application-start report says about it.
class IApplicationStartStatisticComponent {
public:
    virtual ~IApplicationStartStatisticComponent() = default;

    // Fills the application's fields of the report (not the generic core data).
    virtual void FillApplicationStartStatistics(
        statisticsevents::fl::common::ApplicationStartStatistics& message) = 0;
};

}  // namespace flapplication
