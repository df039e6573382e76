#include <gtest/gtest.h>

#include "Core/UIModels/MessageLayerDialogBoxes/MessageLayerDialogBoxes.h"
#include "RecordingDialogBoxes.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

class MessageLayerDialogBoxesTest : public fltest::CoreRuntime {};

TEST_F(MessageLayerDialogBoxesTest, DefaultRecorderReportsTheCommittedAndTheLastFilledButton) {
    fltest::LogCapture log;
    {
        auto recorder = fluimodels::CreateMessageLayerDialogBoxes(34);
        recorder->CommitButton();  // nothing filled yet: nothing to append
        recorder->SetButtonAction(1, 4);
        recorder->SetButtonText(L"Open");
        recorder->SetButtonActionParameter(L"https://www.x");
        recorder->CommitButton();
        recorder->SetButtonAction(3, 9);
    }
    EXPECT_EQ(log.Count(L"MessageLayerDialogBoxes: message 34 button"), 2U);
    EXPECT_TRUE(log.Contains(L"message 34 button 1 action 4"));
    EXPECT_TRUE(log.Contains(L"message 34 button 3 action 9"));
}

TEST_F(MessageLayerDialogBoxesTest, TheTestCreatorReplacesTheDefaultUntilItIsGone) {
    {
        fltest::RecordingDialogBoxesCreator creator;
        auto recorder = fluimodels::CreateMessageLayerDialogBoxes(6);
        ASSERT_EQ(creator.Made().size(), 1U);
        EXPECT_EQ(creator.Made()[0]->messageId, 6);
        recorder->SetButtonText(L"x");
        EXPECT_EQ(creator.Made()[0]->Calls(), std::vector<std::wstring>{L"text x"});
    }
    EXPECT_EQ(dynamic_cast<fltest::RecordingDialogBoxes*>(fluimodels::CreateMessageLayerDialogBoxes(6).get()),
              nullptr);
}

}  // namespace
