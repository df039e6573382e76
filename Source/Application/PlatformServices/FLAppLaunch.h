#pragma once

namespace flapplication {

// Start-up checks of the application: hands a second instance over to the first one.
class FLAppLaunch {
public:
    virtual ~FLAppLaunch();

    // Asks the running instance of this user to come to the front, naming this application; false when
    // no instance listens.
    bool postComeToForegroundNotification();
};

}  // namespace flapplication
