/*
 * Checks the frame in which the diagram's colours are edited, one tab for each state of a box. The
 * colours live in the DrawColors table, whose first index is the tab and whose second is the
 * colour box, such as 4 for the border. The fixture fills that table with distinct colours and
 * refreshes the boxes; the tests then pick colours and press tabs as a user would, and compare
 * boxes and table. A separate test lays a frame out on a panel and measures whether its texts fit.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFontMetrics>
#include <QTabBar>

#include "editor/VLOptionsFrameUnit.h"
#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/ExtCtrls.h"
#include "support/ControlsTestSupport.h"

namespace {

class OptionsFrame : public testing::Test {
protected:
    void SetUp() override {
        Frame = static_cast<TVLOptionsFrame*>(ClassOf<TVLOptionsFrame>()->Create(nullptr));
        // Each cell gets a colour of its own, so a box showing the wrong row or column is noticed:
        // row 3, column 6 becomes 0xFF000036, since 3 * 16 + 6 = 54.
        for (size_t S = 0; S < 4; ++S)
            for (size_t E = 0; E < 7; ++E)
                Frame->DrawColors[S][E] = 0xFF000000u | static_cast<uint32_t>(S * 16 + E);
        // Writing to the table does not touch the boxes, so the tab handler is called to fill them
        // from the current row.
        Frame->TabControlChange(Frame->TabControl);
    }
    void TearDown() override { Free(Frame); }

    // The user picks the entry showing AColor (the custom entry for colours not in the list).
    static void UserPicks(TColorBox* ABox, TColor AColor) {
        auto* Combo = static_cast<QComboBox*>(ABox->GetWidget());
        // Starts at 1 because entry 0 is the custom one, which may show the same colour as a list
        // entry.
        for (int I = 1; I < ABox->GetItemCount(); ++I)
            if (ABox->GetColor(I) == AColor) {
                Combo->setCurrentIndex(I);
                // Qt emits activated for a user's choice but not for setCurrentIndex, so the
                // signal is raised by hand.
                Combo->activated(I);
                return;
            }
        FAIL() << "no entry of that colour";
    }
    void UserSelectsTab(int AIndex) {
        auto* Bar = Frame->TabControl->GetWidget()->findChild<QTabBar*>();
        // A press is enough, as QTabBar changes tabs on the press by default.
        SendMouse(Bar, QEvent::MouseButtonPress, Bar->tabRect(AIndex).center());
    }

    TVLOptionsFrame* Frame = nullptr;
};

TEST_F(OptionsFrame, BoxesShowTheTabsRowAndFillingThemChangesNothing) {
    const TVLEDrawColors Before = Frame->DrawColors;
    EXPECT_EQ(Frame->BorderColorBox->GetSelected(), GPGetColor(Frame->DrawColors[0][4]));
    UserSelectsTab(3);
    EXPECT_EQ(Frame->NestedTextColorBox->GetSelected(), GPGetColor(Frame->DrawColors[3][6]));
    // Filling the boxes on a tab change must not be taken for a user's choice and written back.
    EXPECT_EQ(Frame->DrawColors, Before);
    EXPECT_EQ(Frame->TabControl->GetTab(3), "Mouse Over Selected");
    EXPECT_EQ(Frame->Label4->GetCaption(), "Bo&rder:");
    EXPECT_EQ(Frame->Label4->GetFocusControl(), Frame->BorderColorBox);
}

TEST_F(OptionsFrame, AChosenColourIsKeptPerTabAndOnlyItsEntryIsRewritten) {
    // Written while tab 0 is showing, so the boxes pick it up when tab 1 is selected.
    Frame->DrawColors[1][2] = 0x80123456;  // an alpha below 255: shown opaque, kept until changed
    UserSelectsTab(1);
    EXPECT_EQ(Frame->BodyColorBox->GetSelected(), GPGetColor(0x80123456));
    UserPicks(Frame->CapionColorBox, clRed);
    // TColor keeps red in its lowest byte while the table holds alpha, red, green, blue: clRed,
    // 0x0000FF, must arrive as opaque 0xFFFF0000.
    EXPECT_EQ(Frame->DrawColors[1][0], 0xFFFF0000u);
    // The body box showed this colour without its alpha; changing its neighbour must not write
    // that opaque version back.
    EXPECT_EQ(Frame->DrawColors[1][2], 0x80123456u);
    UserPicks(Frame->BodyTextColorBox, clBtnFace);  // a system colour is stored as its RGB
    EXPECT_EQ(Frame->DrawColors[1][3], 0xFFF0F0F0u);

    UserSelectsTab(0);
    EXPECT_EQ(Frame->CapionColorBox->GetSelected(), GPGetColor(Frame->DrawColors[0][0]));
    UserSelectsTab(1);
    EXPECT_EQ(Frame->CapionColorBox->GetSelected(), clRed);
}

}  // namespace

namespace {

TEST(OptionsFrameText, EveryLabelRowAndTabShowsWhole) {
    auto* Frame = static_cast<TVLOptionsFrame*>(ClassOf<TVLOptionsFrame>()->Create(nullptr));
    // On a page of the options dialog, as large as the frame was made.
    auto* Page = New<TPanel>(nullptr);
    Page->SetBounds(0, 0, Frame->GetWidth(), Frame->GetHeight());
    Frame->SetParent(Page);
    Frame->SetAlign(alClient);
    Page->Show();
    Page->SetHeight(Frame->GetHeight() + 1);  // laid out as the dialog lays out its pages
    Page->SetHeight(Frame->GetHeight() - 1);
    auto* Bar = Frame->TabControl->GetWidget()->findChild<QTabBar*>();
    ASSERT_GT(Bar->height(), 0);
    // Labels and Boxes run in parallel: the label at an index describes the box at the same index,
    // so both must be changed together.
    TLabel* Labels[] = {Frame->lbColor, Frame->Label1, Frame->Label2, Frame->Label3,
                        Frame->Label4,  Frame->Label5, Frame->Label6};
    TColorBox* Boxes[] = {Frame->CapionColorBox,    Frame->CapionTextColorBox, Frame->BodyColorBox,
                          Frame->BodyTextColorBox,  Frame->BorderColorBox,     Frame->NestedColorBox,
                          Frame->NestedTextColorBox};
    QWidget* Tabs = Frame->TabControl->GetWidget();
    for (size_t E = 0; E < 7; ++E) {
        TLabel* Label = Labels[E];
        SCOPED_TRACE(Label->GetCaption());
        // The ampersand marks the shortcut letter and is not drawn, so "Bo&rder:" is measured as
        // "Border:".
        QString Text = QString::fromStdString(Label->GetCaption()).remove('&');
        EXPECT_GE(Label->GetWidth(), QFontMetrics(Label->GetWidget()->font()).horizontalAdvance(Text));
        EXPECT_LE(Label->GetLeft() + Label->GetWidth(), Boxes[E]->GetLeft());
        // The box is mapped into the tab control's coordinates so that it can be compared with the
        // control's area and the tab bar.
        const QRect Box(Boxes[E]->GetWidget()->mapTo(Tabs, QPoint(0, 0)), Boxes[E]->GetWidget()->size());
        EXPECT_TRUE(Tabs->rect().contains(Box)) << "row inside the tab control";
        EXPECT_GT(Box.top(), Bar->geometry().bottom()) << "row below the tabs";
    }
    // If the bar needed more width than the frame has, tabs would be cut or scrolled; the next
    // check makes sure that the last tab ends inside the bar.
    EXPECT_LE(Bar->sizeHint().width(), Frame->GetWidth());
    EXPECT_LE(Bar->tabRect(3).right(), Bar->width());
    // Neither has an owner, so both are freed by hand, the frame while its parent still exists.
    Free(Frame);
    Free(Page);
}

}  // namespace
