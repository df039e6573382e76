#pragma once

namespace flplatform {

// What a meeting window gets for its whiteboard widget: the host's factory (which can also draw locally
// and capture) or the participant's (the widget only).
class FLWidgetWhiteboardViewModelFactory {
public:
    virtual ~FLWidgetWhiteboardViewModelFactory();
};

}  // namespace flplatform
