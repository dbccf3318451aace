/*
 * Drives the preview window with synthetic mouse events and checks how far the editor view behind
 * it is scrolled. The preview scales the whole drawing into its client area, frames the part the
 * editor shows, and turns a drag of that frame back into editor pixels through the scale and the
 * graph's zoom. A fake view records the moves, and one test uses a real tool form to check the
 * limits of scrolling. The last tests go through the static calls of the dock window, which
 * creates the preview on demand and keeps its placement in the registry.
 */
#include <gtest/gtest.h>

#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLEditorNavigationFormUnit.h"
#include "graph/VLEditorGraphFixture.h"
#include "platform/ide/DeskUtil.h"
#include "platform/ide/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "support/ControlsTestSupport.h"

namespace {

// An editor view with a set visible part that records where it is moved.
class TFakeView : public TNoRefCountObject, public IVLEditorDesignForm {
public:
    // In zoomed editor pixels, so the preview divides by the graph's zoom before it applies its
    // own scale.
    TWPXRectF Rect;
    std::vector<TPoint> Moves;
    // Filled when the preview takes this view and emptied when it lets go, so the tests read it as
    // the sign of a link.
    TNotifyEvent Invalidate;
    TWPXRectF GetRect() override { return Rect; }
    void MoveTo(int X, int Y) override { Moves.push_back({X, Y}); }
    void SetInvalidate(const TNotifyEvent& AEvent) override { Invalidate = AEvent; }
};

class Preview : public TVLEGraphFixture {
protected:
    void SetUp() override {
        TVLEGraphFixture::SetUp();
        Make<TVLETestBox>("Wide", TSize{1000, 500});
        // The preview's scale divides by the drawing size, so the size has to be worked out after
        // the box is added.
        Graph->DoCalculateDrawingRect();
        Form = New<TVLEditorNavigationForm>(nullptr);
        Form->SetBounds(0, 0, 201, 201);
        Form->LinkToGraph(Graph.get());
        // Any zoom but 1 would do: at 1 a forgotten multiplication or division by the zoom would
        // go unnoticed.
        Graph->SetZoom(2.0f);
    }
    void TearDown() override {
        // Freed before the base fixture is torn down, because the form may still be linked to that
        // fixture's graph.
        Free(Form);
        TVLEGraphFixture::TearDown();
    }
    // The fit uses the window size less one pixel, 201 - 1 = 200, and the tighter side wins. A
    // drawing of 1000 by 500 would give min(0.2, 0.4) = 0.2.
    double ExpectedScale() {
        const TSize Size = Graph->GetDrawingSize();
        return std::min(200.0 / Size.cx, 200.0 / Size.cy);
    }

    TVLEditorNavigationForm* Form = nullptr;
    TFakeView View;
};

TEST_F(Preview, DraggingTheViewRectangleScrollsTheEditorByTheScaledDistance) {
    View.Rect = {400, 200, 600, 400};
    Form->SetMainViewForm(IPtr<IVLEditorDesignForm>(&View));
    ASSERT_TRUE(View.Invalidate);
    const double S = ExpectedScale();
    EXPECT_DOUBLE_EQ(Form->GetScale(), S);
    const TWPXRectF R = Form->GetViewRect();
    EXPECT_FLOAT_EQ(R.X, static_cast<float>(400 * S / 2));
    // Five pixels in from the corner, because a press on the border line itself starts no drag.
    const QPoint Inside(static_cast<int>(R.X) + 5, static_cast<int>(R.Y) + 5);
    SendMouse(Form, QEvent::MouseButtonPress, Inside);
    SendMouse(Form, QEvent::MouseMove, Inside + QPoint(10, 0), Qt::NoButton);
    EXPECT_EQ(Form->GetShownCursor(), crSizeAll);
    SendMouse(Form, QEvent::MouseButtonRelease, Inside + QPoint(10, 0));
    // One move event gives one scroll; the release ends the drag without scrolling again.
    ASSERT_EQ(View.Moves.size(), 1u);
    // Preview pixels go back to editor pixels by dividing by the scale and multiplying by the
    // zoom. With a scale of 0.2 a drag of 10 would add 10 / 0.2 * 2 = 100, giving 500; the
    // vertical position stays 200.
    EXPECT_EQ(View.Moves[0], (TPoint{static_cast<int32_t>(400 + Round(10 / S * 2)), 200}));

    // On the border line or outside no drag starts.
    for (QPoint P : {QPoint(static_cast<int>(R.X), static_cast<int>(R.Y) + 5), QPoint(200, 200)}) {
        SendMouse(Form, QEvent::MouseButtonPress, P);
        SendMouse(Form, QEvent::MouseMove, P + QPoint(3, 3), Qt::NoButton);
        SendMouse(Form, QEvent::MouseButtonRelease, P + QPoint(3, 3));
    }
    EXPECT_EQ(View.Moves.size(), 1u);
    Form->SetMainViewForm(nullptr);
    EXPECT_FALSE(View.Invalidate);
}

TEST_F(Preview, AOnePixelWindowShowsNothingAndIgnoresTheMouse) {
    View.Rect = {0, 0, 600, 400};
    Form->SetMainViewForm(IPtr<IVLEditorDesignForm>(&View));
    Form->SetBounds(0, 0, 1, 1);
    // One pixel less one leaves 0 to fit into, so the scale is 0 and cannot be used as a divisor
    // for a drag.
    EXPECT_EQ(Form->GetScale(), 0.0);
    SendMouse(Form, QEvent::MouseButtonPress, {0, 0});
    SendMouse(Form, QEvent::MouseMove, {5, 5}, Qt::NoButton);
    EXPECT_TRUE(View.Moves.empty());
    Form->GetWidget()->grab();  // paints without dividing by zero
    Form->SetMainViewForm(nullptr);
}

TEST_F(Preview, DraggingScrollsTheToolFormAndStopsAtItsRange) {
    auto* Tool = New<TVLEditorToolForm>(nullptr);
    Tool->SetBounds(0, 0, 400, 300);
    Tool->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), nullptr));
    // Lets posted Qt events run before the view rectangle is read from the tool form.
    QCoreApplication::processEvents();
    Form->SetMainViewForm(IPtr<IVLEditorDesignForm>(Tool));
    const TWPXRectF R = Form->GetViewRect();
    // The middle of the frame keeps the press off the border whatever size the tool form's visible
    // part has.
    const QPoint Inside(static_cast<int>(R.X + R.Width / 2), static_cast<int>(R.Y + R.Height / 2));
    SendMouse(Form, QEvent::MouseButtonPress, Inside);
    SendMouse(Form, QEvent::MouseMove, Inside + QPoint(4, 3), Qt::NoButton);
    EXPECT_GT(Tool->GetRect().X, 0.0f);
    EXPECT_GT(Tool->GetRect().Y, 0.0f);
    SendMouse(Form, QEvent::MouseMove, Inside + QPoint(5000, 5000), Qt::NoButton);  // far outside
    SendMouse(Form, QEvent::MouseButtonRelease, Inside + QPoint(5000, 5000));
    TScrollBox* Box = Tool->FScrollBox;
    // The drag asks for far more than the drawing holds, so the position ends at the scroll bar's
    // maximum on both axes.
    EXPECT_EQ(Tool->GetRect().X, static_cast<float>(Box->GetHorzScrollBar().GetMaxPosition()));
    EXPECT_EQ(Tool->GetRect().Y, static_cast<float>(Box->GetVertScrollBar().GetMaxPosition()));
    // Unlinked before the tool form is freed, so the preview does not keep a view that is gone.
    Form->SetMainViewForm(nullptr);
    Free(Tool);
}

TEST_F(Preview, RemovingTheGraphShownEmptiesThePreview) {
    // Null is not taken for the shown graph: the call reports false and the link made in SetUp
    // stays for the next line.
    EXPECT_FALSE(Form->RemoveGraph(nullptr));
    EXPECT_TRUE(Form->RemoveGraph(Graph.get()));
    EXPECT_EQ(Form->GetGraph(), nullptr);
    EXPECT_FALSE(Graph->IsLinked(IPtr<IDefignerForm>(Form)));
}

TEST_F(Preview, TheDockWindowIsMadeOnDemandAndItsOperationsAreSafeWithoutIt) {
    using TDock = TVLEditorNavigationDockToolForm;
    const TVLEGraphViewInfo Info = TVLEGraphViewInfo::Create(Graph.get(), nullptr);
    TDock::SetGraphInfo(Info);  // no window yet: nothing happens
    TDock::ClearGraphInfo();
    EXPECT_EQ(TDock::Instance(), nullptr);
    TDock::ShowDockForm(IPtr<IVLEditorDesignForm>(&View));
    ASSERT_NE(TDock::Instance(), nullptr);
    EXPECT_EQ(TDock::Instance()->GetCaption(), "Velter Preview");
    EXPECT_EQ(TDock::Instance()->GetName(), "VLEditorNavigationDockToolForm");
    TDock::SetGraphInfo(Info);
    EXPECT_EQ(TDock::Instance()->FNavigationForm->GetGraph(), Graph.get());
    TDock::RemoveGraphInfo(Info);  // its module closes
    EXPECT_EQ(TDock::Instance()->FNavigationForm->GetGraph(), nullptr);
    // Removing the graph also drops the editor view given to ShowDockForm, not just the drawing.
    EXPECT_FALSE(View.Invalidate);
    TDock::RemoveDockForm();
    EXPECT_EQ(TDock::Instance(), nullptr);
}

TEST_F(Preview, TheDesktopKeepsTheDockWindowsPlacementUnderItsName) {
    using TDock = TVLEditorNavigationDockToolForm;
    ide::Registry Registry;
    ide::Registry* Before = ide::CurrentRegistry();
    ide::SetCurrentRegistry(&Registry);
    TDock::ShowDockForm(IPtr<IVLEditorDesignForm>(&View));
    EXPECT_EQ(ide::DesktopFormClass("VLEditorNavigationDockToolForm"), ClassOf<TDock>());
    TDock::Instance()->SetBounds(40, 50, 300, 200);
    // Read back from the window, so the later comparisons hold even if the window adjusts the
    // bounds it is given.
    const TRect Kept = TDock::Instance()->GetBoundsRect();
    TDock::RemoveDockForm();  // as the package unloads
    TDock::ShowDockForm(nullptr);
    EXPECT_EQ(TDock::Instance()->GetBoundsRect(), Kept);
    TDock::RemoveDockForm();

    // An IDE without the field routines does not see the window go: what was kept stays.
    ide::SetFieldAddressRoutinesMissing(true);
    TDock::ShowDockForm(nullptr);
    TDock::Instance()->SetBounds(10, 10, 120, 90);
    TDock::RemoveDockForm();
    ide::SetFieldAddressRoutinesMissing(false);
    TDock::ShowDockForm(nullptr);
    EXPECT_EQ(TDock::Instance()->GetBoundsRect(), Kept);
    TDock::RemoveDockForm();
    // The registry is a local object, so the earlier one must be current again before this scope
    // ends.
    ide::SetCurrentRegistry(Before);
}

}  // namespace
