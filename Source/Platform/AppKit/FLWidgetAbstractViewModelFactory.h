#pragma once

#include <memory>

#include "Platform/AppKit/FLWidgetAudioConferenceViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetBackmonitorViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetChatViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetCloudStorageViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetFileShareViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetSessionListViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetVideoActionsViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetVideoViewModelFactoryImpl.h"
#include "Platform/AppKit/FLWidgetWhiteboardViewModelFactory.h"

namespace flplatform {

// What a meeting window asks for the widgets it shows: one view-model factory per widget, new on every
// call, or an empty pointer when the widget cannot be offered.
class FLWidgetAbstractViewModelFactory {
public:
    virtual ~FLWidgetAbstractViewModelFactory();

    virtual std::shared_ptr<FLWidgetAudioConferenceViewModelFactoryImpl>
    createAudioConferenceViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetBackmonitorViewModelFactoryImpl> createBackmonitorViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetChatViewModelFactoryImpl> createChatViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetCloudStorageViewModelFactoryImpl>
    createCloudStorageViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetFileShareViewModelFactoryImpl> createFileShareViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetSessionListViewModelFactoryImpl> createSessionListViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetVideoActionsViewModelFactoryImpl>
    createVideoActionsViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetVideoViewModelFactoryImpl> createVideoViewModelFactory() = 0;
    virtual std::shared_ptr<FLWidgetWhiteboardViewModelFactory> createWhiteboardViewModelFactory() = 0;
};

}  // namespace flplatform
