#pragma once

#include "Core/Helper/Signals/ObservableProperty.h"
#include "Platform/Foundation/NotificationCenter.h"

namespace flshared {

// Keeps the highest scale factor of the attached screens in an observable property and refreshes it on
// every screen-parameters-changed notification of the default notification centre (delivered on the main
// loop). Each refresh sets the property through its setter, so its observers hear of every notification.
// Destroying the observer ends the observation. Main thread.
class ScreenParametersObserver {
public:
    ScreenParametersObserver();

    ScreenParametersObserver(const ScreenParametersObserver&) = delete;
    ScreenParametersObserver& operator=(const ScreenParametersObserver&) = delete;

    flhelper::ObservableProperty<double>& ScaleFactor() { return m_scaleFactor; }
    const flhelper::ObservableProperty<double>& ScaleFactor() const { return m_scaleFactor; }

private:
    flhelper::ObservableProperty<double> m_scaleFactor;
    // Declared last: ends before the property goes.
    flplatform::NotificationCenter::Observation m_observation;
};

}  // namespace flshared
