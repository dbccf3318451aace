/*
 * Exercises a scroll box that fills a small form and holds one panel as its content. The panel's
 * bounds set the scroll range, and scrolling moves the panel to negative coordinates. The fixture
 * shows the form and processes events first, because client sizes depend on a finished layout. A
 * logging subclass records the scroll codes that reach the virtual handler.
 */
#include <gtest/gtest.h>

#include "support/ControlsTestSupport.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace {

class TLoggingScrollBox : public TScrollBox {
public:
    using TScrollBox::TScrollBox;
    std::vector<int> VCodes;

protected:
    // The inherited handler runs first, so a code is recorded only after its scrolling is done.
    void WMVScroll(int ACode) override {
        TScrollBox::WMVScroll(ACode);
        VCodes.push_back(ACode);
    }
};

class ScrollBox : public testing::Test {
protected:
    void SetUp() override {
        Form = New<TForm>(nullptr);
        Form->SetBounds(0, 0, 200, 100);
        Box = New<TLoggingScrollBox>(Form);
        Box->SetParent(Form);
        Box->SetAlign(alClient);
        Box->GetVertScrollBar().SetIncrement(16);
        Box->GetHorzScrollBar().SetIncrement(16);
        Child = New<TPanel>(Form);
        Child->SetParent(Box);
        Form->Show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { Free(Form); }

    TForm* Form = nullptr;
    TLoggingScrollBox* Box = nullptr;
    TPanel* Child = nullptr;
};

TEST_F(ScrollBox, RangeFollowsTheChildAtOnceAndPositionClamps) {
    Child->SetBounds(0, 0, 1000, 500);
    EXPECT_EQ(Box->GetHorzScrollBar().GetRange(), 1000);
    EXPECT_EQ(Box->GetVertScrollBar().GetRange(), 500);
    QCoreApplication::processEvents();  // the bars show
    const int ClientW = Box->GetClientWidth();
    const int ClientH = Box->GetClientHeight();
    EXPECT_LT(ClientW, 200);  // the vertical bar lies outside the client area
    // The last position is where the content's right edge meets the client edge, hence range minus
    // client width.
    EXPECT_EQ(Box->GetHorzScrollBar().GetMaxPosition(), 1000 - ClientW);

    Box->GetHorzScrollBar().SetPosition(300);
    // 5000 lies far past the end and is cut to the maximum, 500 - ClientH.
    Box->GetVertScrollBar().SetPosition(5000);
    EXPECT_EQ(Child->GetLeft(), -300);
    EXPECT_EQ(Box->GetVertScrollBar().GetPosition(), 500 - ClientH);
    EXPECT_EQ(Child->GetTop(), -(500 - ClientH));

    // A child that grows while scrolled keeps its place; one that shrinks pulls the position in.
    Child->SetBounds(Child->GetLeft(), Child->GetTop(), 400, 500);
    // The range fell from 1000 to 400, so the old position of 300 is beyond the new maximum and is
    // pulled back to it.
    EXPECT_EQ(Box->GetHorzScrollBar().GetPosition(), 400 - ClientW);
    EXPECT_EQ(Child->GetLeft(), -(400 - ClientW));
}

TEST_F(ScrollBox, ScrollMessagesMoveByTheIncrementAndReachTheOverride) {
    Child->SetBounds(0, 0, 100, 1000);
    Box->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    Box->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    Box->Perform(WM_VSCROLL, SB_LINEUP, 0);
    Box->Perform(WM_VSCROLL, SB_ENDSCROLL, 0);
    // Two steps down and one up leave 16 + 16 - 16 = 16. The end code moves nothing but is still
    // passed to the override.
    EXPECT_EQ(Box->GetVertScrollBar().GetPosition(), 16);
    EXPECT_EQ(Child->GetTop(), -16);
    EXPECT_EQ(Box->VCodes, (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBox, WheelDoesNotScrollButReachesTheParent) {
    Child->SetBounds(0, 0, 100, 1000);
    int FormWheels = 0;
    Form->OnMouseWheelDown = [&](TObject*, TShiftState, const TPoint&, bool&) { ++FormWheels; };
    SendWheel(Box->GetClientWidget(), {5, 5}, -1);
    SendWheel(Box->GetWidget(), {5, 5}, -1);
    // One wheel step went to the client widget and one to the box itself; each reaches the form
    // exactly once.
    EXPECT_EQ(FormWheels, 2);
    EXPECT_EQ(Box->GetVertScrollBar().GetPosition(), 0);
}

}  // namespace
