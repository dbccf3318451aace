/*
 * Checks speed buttons, their link to an action, and combo boxes by acting on the Qt widget
 * underneath and reading the result back through the control. Clicks, keys and focus events enter
 * at the widget, the control updates its own state and calls its On... handlers, and the tests
 * compare both. Action state travels the other way as well: an idle pass runs the action's
 * OnUpdate and brings the button into line.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QToolButton>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ControlsTestSupport.h"

namespace {

void ClickButton(TSpeedButton* AButton) {
    // The click enters through Qt, as a user's would, so a disabled button ignores it. The cast
    // relies on the control's widget being a QToolButton.
    static_cast<QToolButton*>(AButton->GetWidget())->click();
}

TEST(SpeedButton, GroupRulesDecideWhatStaysDown) {
    auto* Panel = New<TPanel>(nullptr);
    auto* A = New<TSpeedButton>(Panel);
    auto* B = New<TSpeedButton>(Panel);
    auto* Plain = New<TSpeedButton>(Panel);
    for (TSpeedButton* Button : {A, B, Plain})
        Button->SetParent(Panel);
    // A and B share a nonzero group and so exclude each other; Plain is left without one.
    A->SetGroupIndex(1);
    B->SetGroupIndex(1);
    int Clicks = 0;
    Plain->OnClick = [&](TObject*) { ++Clicks; };

    ClickButton(A);
    EXPECT_TRUE(A->GetDown());
    ClickButton(B);
    EXPECT_TRUE(B->GetDown());
    EXPECT_FALSE(A->GetDown());  // one of a group at a time
    ClickButton(B);
    EXPECT_TRUE(B->GetDown());  // without AllowAllUp a down button stays down
    B->SetAllowAllUp(true);
    ClickButton(B);
    EXPECT_FALSE(B->GetDown());
    // The Qt check mark must agree with Down, or the button would be drawn in the wrong state.
    EXPECT_FALSE(static_cast<QToolButton*>(B->GetWidget())->isChecked());

    ClickButton(Plain);
    ClickButton(Plain);
    EXPECT_EQ(Clicks, 2);
    EXPECT_FALSE(Plain->GetDown());  // a button without group never stays down
    Free(Panel);
}

TEST(SpeedButton, RunsItsActionAndFollowsItsStateAtIdle) {
    auto* Owner = New<TPanel>(nullptr);
    auto* Action = New<TAction>(Owner);
    // With AutoCheck the action flips Checked before OnExecute runs: it starts true, so the
    // handler reads false into Shown.
    Action->SetAutoCheck(true);
    Action->SetChecked(true);
    bool Shown = true;
    int Runs = 0;
    Action->OnExecute = [&](TObject*) {
        ++Runs;
        Shown = Action->GetChecked();
    };
    // Writes Shown back at each update. Had OnExecute not stored the new state, the next idle pass
    // would undo the click.
    Action->OnUpdate = [&](TObject*) { Action->SetChecked(Shown); };
    auto* Button = New<TSpeedButton>(Owner);
    Button->SetParent(Owner);
    Button->SetGroupIndex(1);
    Button->SetAllowAllUp(true);
    Button->SetAction(Action);
    // Assigning the action takes over its checked state at once, without waiting for an idle pass.
    EXPECT_TRUE(Button->GetDown());

    ClickButton(Button);
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Shown);
    EXPECT_FALSE(Button->GetDown());

    Shown = true;  // changed elsewhere: the button follows at the next idle
    Application->RunIdle();
    EXPECT_TRUE(Button->GetDown());
    Action->SetEnabled(false);
    Application->RunIdle();
    EXPECT_FALSE(Button->GetEnabled());

    Free(Action);  // the button lets go of a freed action
    EXPECT_EQ(Button->GetAction(), nullptr);
    // This idle pass must no longer reach the freed action through the button.
    Application->RunIdle();
    Free(Owner);
}

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Box = New<TComboBox>(nullptr);
        Box->SetItems({"200%", "100%", "33%"});
        // Attached after the items are filled, so Changes records only what a test does.
        Box->OnChange = [this](TObject*) { Changes.push_back(Box->GetText()); };
    }
    void TearDown() override { Free(Box); }
    void Type(const QString& AText) {
        // Each character is a key event of its own. The character travels as the event's text, and
        // only '\r' also gets a key code.
        for (QChar C : AText)
            SendKey(Box->GetWidget(), C == '\r' ? Qt::Key_Return : 0, QString(C));
    }
    TComboBox* Box = nullptr;
    std::vector<std::string> Changes;
};

TEST_F(ComboBoxTest, KeyPressSeesEachCharacterAndMayDiscardIt) {
    std::string Seen;
    // Key is passed by reference, and setting it to 0 discards the character before it reaches the
    // text. For "7x5" the 'x' is seen but causes no change, so the changes are "7" and "75".
    Box->OnKeyPress = [&](TObject*, char& Key) {
        Seen += Key;
        if (Key == 'x') Key = 0;
    };
    Box->SetText("");
    Changes.clear();
    Type("7x5");
    EXPECT_EQ(Seen, "7x5");
    EXPECT_EQ(Box->GetText(), "75");
    EXPECT_EQ(Changes, (std::vector<std::string>{"7", "75"}));
}

TEST_F(ComboBoxTest, TextItemIndexAndExit) {
    Box->SetItemIndex(2);
    EXPECT_EQ(Box->GetText(), "33%");
    EXPECT_EQ(Box->GetItemIndex(), 2);
    // Text set from code may match no item, which gives index -1. OnChange fires for this and for
    // SetItemIndex alike.
    Box->SetText("42");
    EXPECT_EQ(Box->GetItemIndex(), -1);
    EXPECT_EQ(Changes, (std::vector<std::string>{"33%", "42"}));
    int Exits = 0;
    Box->OnExit = [&](TObject*) { ++Exits; };
    QFocusEvent Out(QEvent::FocusOut);
    // sendEvent delivers before it returns, so the count can be checked at once, without a visible
    // window.
    QCoreApplication::sendEvent(Box->GetWidget(), &Out);
    EXPECT_EQ(Exits, 1);
}

}  // namespace

TEST(ComboBoxTyping, TypedDigitsStayAsTypedInAFocusedBox) {
    auto* Form = New<TForm>(nullptr);
    Form->SetBounds(0, 0, 200, 60);
    auto* Box = New<TComboBox>(Form);
    Box->SetParent(Form);
    Box->SetBounds(4, 4, 100, 22);
    // Each text typed below begins one of these items, such as "10" for "100%" or "7" for "75%",
    // so automatic completion would show up as extra characters.
    Box->SetItems({"200%", "150%", "125%", "100%", "75%"});
    Form->Show();
    // A widget reports focus only in the active window, so the form must be shown and activated,
    // and those events handled, before SetFocus.
    Form->GetWidget()->activateWindow();
    QCoreApplication::processEvents();
    Box->SetFocus();
    ASSERT_TRUE(Box->GetWidget()->hasFocus());
    for (const char* Typed : {"10", "12", "15", "7"}) {
        SCOPED_TRACE(Typed);
        Box->SetText("");
        for (const char* C = Typed; *C; ++C)
            SendKey(QApplication::focusWidget(), 0, QString(QChar(*C)));
        EXPECT_EQ(Box->GetText(), Typed);
    }
    Free(Form);
}
