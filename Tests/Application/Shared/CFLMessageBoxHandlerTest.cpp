#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "Application/MessageBoxes/FakeMessageBox.h"
#include "Application/Shared/CFLMessageBoxHandler.h"
#include "Application/Shared/IMessageBox.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Support/CoreRuntime.h"

namespace {

using fltest::FakeMessageBox;

class CFLMessageBoxHandlerTest : public fltest::CoreRuntime {};

TEST_F(CFLMessageBoxHandlerTest, ClosedBoxesAreSweptAtTheNextAddOpenOnesStay) {
    flshared::CFLMessageBoxHandler handler;
    auto open = std::make_shared<FakeMessageBox>();
    auto closed = std::make_shared<FakeMessageBox>();
    open->Show();
    closed->Show();
    handler.AddMessageBox(open);
    handler.AddMessageBox(closed);
    EXPECT_EQ(handler.MessageBoxCount(), 2u);

    closed->Close();
    handler.AddMessageBox(nullptr);  // sweeps, keeps nothing new
    EXPECT_EQ(handler.MessageBoxCount(), 1u);
    EXPECT_EQ(closed.use_count(), 1);

    handler.ClearMessageBoxes();
    EXPECT_EQ(handler.MessageBoxCount(), 0u);
    EXPECT_TRUE(open->IsVisible());  // clearing closes nothing
}

TEST_F(CFLMessageBoxHandlerTest,
       SweepOffTheMainThreadRunsWhenTheMainLoopIsPumpedAndNotAfterTheHandlerIsGone) {
    auto handler = std::make_unique<flshared::CFLMessageBoxHandler>();
    auto box = std::make_shared<FakeMessageBox>();
    handler->AddMessageBox(box);  // never shown: closed
    std::thread([&] { handler->RemoveClosedMsgBox(); }).join();
    EXPECT_EQ(handler->MessageBoxCount(), 1u);
    flplatform::MainLoop::Main().RunPending();
    EXPECT_EQ(handler->MessageBoxCount(), 0u);

    handler->AddMessageBox(box);
    std::thread([&] { handler->RemoveClosedMsgBox(); }).join();
    handler.reset();
    flplatform::MainLoop::Main().RunPending();  // the posted sweep finds no handler
}

TEST(IMessageBoxTest, ButtonKindsWithoutTextAreUndefined) {
    EXPECT_EQ(flshared::IMessageBox::GetButtonTextId(0), L"Undefined");
    EXPECT_EQ(flshared::IMessageBox::GetButtonTextId(28), L"Undefined");
    EXPECT_EQ(flshared::IMessageBox::GetButtonTextId(53), L"Undefined");
    EXPECT_NE(flshared::IMessageBox::GetButtonTextId(flshared::IMessageBox::MBBtn_OK), L"Undefined");
}

}  // namespace
