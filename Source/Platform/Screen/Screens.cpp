#include "Platform/Screen/Screens.h"

#include <algorithm>
#include <utility>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Threads/MutexLock.h"

namespace flplatform {

AnnotatedMutex Screens::s_mutex{"Screens"};
std::vector<Screen> Screens::s_screens;

std::vector<Screen> Screens::List() {
    MutexLock lock(s_mutex);
    return s_screens;
}

double Screens::HighestScaleFactor() {
    const auto screens = List();
    if (screens.empty()) return 1.0;
    double highest = screens.front().scaleFactor;
    for (const auto& screen : screens) highest = std::max(highest, screen.scaleFactor);
    return highest;
}

void Screens::SetForTests(std::vector<Screen> screens) {
    {
        MutexLock lock(s_mutex);
        s_screens = std::move(screens);
    }
    NotificationCenter::Default().Post(kScreenParametersChangedNotification);
}

void Screens::ResetForTests() {
    MutexLock lock(s_mutex);
    s_screens.clear();
}

}  // namespace flplatform
