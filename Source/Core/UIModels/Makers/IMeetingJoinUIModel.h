#pragma once

#include <functional>
#include <memory>

#include "Core/Helper/Std/nn.h"

namespace flclientbase {
class IDispatcher;
}
namespace flsettings {
class ISettings;
}
namespace flbasesession {
class IAbstractConnectionFactory;
}
namespace flapplication {
class AppSessionManager;
}
namespace flguibackend {
class IBehavioralStatisticsHandler;
}

namespace flmeetingjoinuimodel {

// The model behind the main window's meeting-join field and its join button. Not built yet: a stand-in the
// application's UI models will fill.
class IMeetingJoinUIModel {
public:
    using Creator = std::function<std::shared_ptr<IMeetingJoinUIModel>(
        flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> frontendDispatcher,
        flstd::nn<std::shared_ptr<flsettings::ISettings>> settings,
        flstd::nn<std::shared_ptr<flbasesession::IAbstractConnectionFactory>> connectionFactory,
        flstd::nn<std::shared_ptr<flapplication::AppSessionManager>> sessionManager,
        flstd::nn<std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>> statisticsHandler)>;

    virtual ~IMeetingJoinUIModel();
};

// The model over the front-end dispatcher, the settings, the connection factory, the session manager and the
// behavioral statistics handler (all present). Through the installed creator; without one, a model that does
// nothing.
std::shared_ptr<IMeetingJoinUIModel> CreateMeetingJoinUIModel(
    flstd::nn<std::shared_ptr<flclientbase::IDispatcher>> frontendDispatcher,
    flstd::nn<std::shared_ptr<flsettings::ISettings>> settings,
    flstd::nn<std::shared_ptr<flbasesession::IAbstractConnectionFactory>> connectionFactory,
    flstd::nn<std::shared_ptr<flapplication::AppSessionManager>> sessionManager,
    flstd::nn<std::shared_ptr<flguibackend::IBehavioralStatisticsHandler>> statisticsHandler);
// Installs the creator (an empty one restores the default).
void SetMeetingJoinUIModelCreator(IMeetingJoinUIModel::Creator creator);

}  // namespace flmeetingjoinuimodel
