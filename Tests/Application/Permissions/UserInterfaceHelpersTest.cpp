#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Application/Permissions/DataTransceiverHandlerFactories.h"
#include "Application/Permissions/GetUsableScreenSize.h"
#include "Application/Shared/ITrayNotificationHandler.h"
#include "Platform/Screen/Screens.h"
#include "Support/CoreRuntime.h"

namespace {

using flplatform::Screen;

class UserInterfaceHelpersTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flgui::DataTransceiverNotificationHandler::SetCreator({});
        fltest::CoreRuntime::TearDown();
    }
};

TEST_F(UserInterfaceHelpersTest, UsableScreenSizeIsTheFirstScreensVisibleFrameLessATitleBar) {
    struct Case {
        std::vector<Screen> screens;
        flshared::Dimensions expected;
    };
    const flshared::Dimensions fallback{800, 600};
    const Case cases[] = {
        {{}, fallback},
        {{Screen{1.0, 0, 23, 1440, 877}}, {1440, 853}},
        // Only the first screen counts, wherever its frame starts.
        {{Screen{2.0, 100, 0, 1920, 1080}, Screen{1.0, 0, 0, 640, 480}}, {1920, 1056}},
        // A screen whose visible frame is all zero counts as none.
        {{Screen{1.0, 0, 0, 0, 0}}, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screens.size() << " screens");
        flplatform::Screens::SetForTests(c.screens);
        EXPECT_EQ(flapplication::GetUsableScreenSize(fallback), c.expected);
    }
}

TEST_F(UserInterfaceHelpersTest, EachFileTransferFactoryMakesANewHandler) {
    const auto progressA = flapplication::CreateDataTransceiverProgressInfoHandler();
    const auto progressB = flapplication::CreateDataTransceiverProgressInfoHandler();
    const auto logA = flapplication::CreateDataTransceiverLogWindow();
    const auto logB = flapplication::CreateDataTransceiverLogWindow();
    const auto conflictA = flapplication::CreateDataTransceiverConflictHandler();
    const auto conflictB = flapplication::CreateDataTransceiverConflictHandler();
    ASSERT_NE(progressA, nullptr);
    ASSERT_NE(logA, nullptr);
    ASSERT_NE(conflictA, nullptr);
    EXPECT_NE(progressA, progressB);
    EXPECT_NE(logA, logB);
    EXPECT_NE(conflictA, conflictB);
}

class NoTrayNotifications : public flshared::ITrayNotificationHandler {
public:
    void RegisterForCreateNotifications(CreateSignal&) override {}
    void RegisterForCloseNotifications(CloseSignal&) override {}
};

TEST_F(UserInterfaceHelpersTest, NotificationFactoryPassesItsArgumentsThrough) {
    auto tray = std::make_shared<NoTrayNotifications>();
    auto context = std::make_shared<int>(5);
    std::weak_ptr<flshared::ITrayNotificationHandler> seenTray;
    std::shared_ptr<void> seenContext;
    int made = 0;
    flgui::DataTransceiverNotificationHandler::SetCreator(
        [&](std::weak_ptr<flshared::ITrayNotificationHandler> trayHandler, std::shared_ptr<void> given) {
            ++made;
            seenTray = trayHandler;
            seenContext = given;
            return std::shared_ptr<flgui::DataTransceiverNotificationHandler>();
        });

    EXPECT_EQ(flapplication::CreateDataTransceiverNotificationHandler(tray, context), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(seenTray.lock(), tray);
    EXPECT_EQ(seenContext, context);
}

TEST_F(UserInterfaceHelpersTest, DefaultNotificationHandlerNeedsALiveTrayHandler) {
    auto tray = std::make_shared<NoTrayNotifications>();
    auto context = std::make_shared<int>(5);
    const auto handler = flapplication::CreateDataTransceiverNotificationHandler(tray, context);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->trayHandler().lock(), tray);
    EXPECT_EQ(handler->context(), context);
    EXPECT_NE(flapplication::CreateDataTransceiverNotificationHandler(tray, context), handler);

    std::weak_ptr<flshared::ITrayNotificationHandler> gone = tray;
    tray.reset();
    EXPECT_EQ(flapplication::CreateDataTransceiverNotificationHandler(gone, context), nullptr);
}

}  // namespace
