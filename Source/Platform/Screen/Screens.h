#pragma once

#include <vector>

#include "Platform/Screen/Screen.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flplatform {

// The screens attached to the machine, the main screen first. The process runs headless on Linux: no
// windowing system is asked and the list is empty unless a test installs screens. A change of the list
// posts kScreenParametersChangedNotification on the default notification centre. Any thread.
class Screens {
public:
    // The name of the notification posted when the screens or their parameters change (no object).
    static constexpr const char* kScreenParametersChangedNotification =
        "ApplicationDidChangeScreenParameters";

    static std::vector<Screen> List();
    // The highest scale factor of the screens; 1.0 without screens.
    static double HighestScaleFactor();

    // Tests only: replaces the list and posts the change notification.
    static void SetForTests(std::vector<Screen> screens);
    // Tests only: no screens, no notification.
    static void ResetForTests();

private:
    static AnnotatedMutex s_mutex;
    static std::vector<Screen> s_screens FL_GUARDED_BY(s_mutex);
};

}  // namespace flplatform
