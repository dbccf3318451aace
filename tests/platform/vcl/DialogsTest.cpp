/*
 * A scripted presenter takes the place of the real message box, so MessageDlg returns queued
 * answers in order and each request can be read back.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"

namespace {

TEST(MessageDlg, ScriptedAnswersInOrderAndLogsWhatWasAsked) {
    auto Script = std::make_shared<TScriptedMessageDlg>();
    auto Previous = SetMessageDlgPresenter(Script);
    Script->Answer(mrNo);
    Script->Answer(mrYes);
    const std::string Question = "Do you want to delete the connected pin and lose the connections?";
    EXPECT_EQ(MessageDlg(Question, mtWarning, mbYes | mbNo, 0), mrNo);
    EXPECT_EQ(MessageDlg(Question, mtWarning, mbYes | mbNo, 0), mrYes);
    EXPECT_THROW(MessageDlg(Question, mtWarning, mbYes | mbNo, 0), Exception);
    // The third call threw because only two answers were queued, yet it is logged, so recording
    // comes before the answer lookup.
    ASSERT_EQ(Script->GetLog().size(), 3u);
    EXPECT_EQ(Script->GetLog()[0].Message, Question);
    EXPECT_EQ(Script->GetLog()[0].Type, mtWarning);
    EXPECT_EQ(Script->GetLog()[0].Buttons, mbYes | mbNo);
    SetMessageDlgPresenter(Previous);
}

}  // namespace
