/*
 * Exercises the colour options page, where each tab stands for one row of the colour table and
 * each box for one column. Switching tabs loads the boxes from the row, and a user's pick writes
 * back just the one entry. The tests act as a user would, through the Qt widgets.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QTabBar>

#include "editor/VLOptionsFrameUnit.h"
#include "platform/vcl/ControlsQt.h"
#include "support/ControlsTestSupport.h"

namespace {

class OptionsFrame : public testing::Test {
protected:
    void SetUp() override {
        Frame = static_cast<TVLOptionsFrame*>(ClassOf<TVLOptionsFrame>()->Create(nullptr));
        // Gives every entry its own opaque colour, so a wrong row or column shows. Row 3, column 6
        // becomes 3 * 16 + 6 = 54, or 0xFF000036.
        for (size_t S = 0; S < 4; ++S)
            for (size_t E = 0; E < 7; ++E)
                Frame->DrawColors[S][E] = 0xFF000000u | static_cast<uint32_t>(S * 16 + E);
        // The table was filled behind the frame's back; the handler loads the first tab's row into
        // the boxes.
        Frame->TabControlChange(Frame->TabControl);
    }
    void TearDown() override { Free(Frame); }

    // The user picks the entry showing AColor (the custom entry for colours not in the list).
    static void UserPicks(TColorBox* ABox, TColor AColor) {
        auto* Combo = static_cast<QComboBox*>(ABox->GetWidget());
        // The search starts at 1 to pass over the custom entry at the head of the list.
        for (int I = 1; I < ABox->GetItemCount(); ++I)
            if (ABox->GetColor(I) == AColor) {
                Combo->setCurrentIndex(I);
                // Qt emits this signal only for a user's choice, not for setCurrentIndex, so it is
                // raised by hand.
                Combo->activated(I);
                return;
            }
        FAIL() << "no entry of that colour";
    }
    void UserSelectsTab(int AIndex) {
        auto* Bar = Frame->TabControl->GetWidget()->findChild<QTabBar*>();
        SendMouse(Bar, QEvent::MouseButtonPress, Bar->tabRect(AIndex).center());
    }

    TVLOptionsFrame* Frame = nullptr;
};

TEST_F(OptionsFrame, BoxesShowTheTabsRowAndFillingThemChangesNothing) {
    const TVLEDrawColors Before = Frame->DrawColors;
    EXPECT_EQ(Frame->BorderColorBox->GetSelected(), GPGetColor(Frame->DrawColors[0][4]));
    UserSelectsTab(3);
    EXPECT_EQ(Frame->NestedTextColorBox->GetSelected(), GPGetColor(Frame->DrawColors[3][6]));
    EXPECT_EQ(Frame->DrawColors, Before);
    EXPECT_EQ(Frame->TabControl->GetTab(3), "Mouse Over Selected");
    EXPECT_EQ(Frame->Label4->GetCaption(), "Bo&rder:");
    EXPECT_EQ(Frame->Label4->GetFocusControl(), Frame->BorderColorBox);
}

TEST_F(OptionsFrame, AChosenColourIsKeptPerTabAndOnlyItsEntryIsRewritten) {
    Frame->DrawColors[1][2] = 0x80123456;  // an alpha below 255: shown opaque, kept until changed
    UserSelectsTab(1);
    EXPECT_EQ(Frame->BodyColorBox->GetSelected(), GPGetColor(0x80123456));
    UserPicks(Frame->CapionColorBox, clRed);
    EXPECT_EQ(Frame->DrawColors[1][0], 0xFFFF0000u);
    // The neighbour keeps its alpha of 0x80, so picking one colour does not write the other boxes
    // back.
    EXPECT_EQ(Frame->DrawColors[1][2], 0x80123456u);
    UserPicks(Frame->BodyTextColorBox, clBtnFace);  // a system colour is stored as its RGB
    EXPECT_EQ(Frame->DrawColors[1][3], 0xFFF0F0F0u);

    UserSelectsTab(0);
    EXPECT_EQ(Frame->CapionColorBox->GetSelected(), GPGetColor(Frame->DrawColors[0][0]));
    UserSelectsTab(1);
    EXPECT_EQ(Frame->CapionColorBox->GetSelected(), clRed);
}

}  // namespace
