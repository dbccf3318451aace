// The editor tab's frame: zoom box, zoom buttons, toggles and the zoom hook in the graph.

#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QToolButton>

#include "editor/VLSubViewFrameUnit.h"
#include "graph/VLEditorGraphFixture.h"
#include "support/ControlsTestSupport.h"

namespace {

// Puts a frame on the graph made by the base fixture. The tests work the frame's controls and read
// the graph's zoom, or change the zoom and read the controls.
class VLSubViewFrameTest : public TVLEGraphFixture {
protected:
    // The base comes first because it makes the graph that the frame is attached to.
    void SetUp() override {
        TVLEGraphFixture::SetUp();
        Frame = New<TVLSubViewFrame>(nullptr);
        Frame->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), nullptr));
    }
    // The frame goes before the graph, since it has a zoom hook to take out of it. A test that
    // frees the frame itself must set Frame to null, or it would be freed twice.
    void TearDown() override {
        Free(Frame);
        TVLEGraphFixture::TearDown();
    }
    QWidget* Box() const { return Frame->ZoomComboBox->GetWidget(); }
    // Typed characters, as the keyboard sends them; '\r' is Enter.
    void Type(const std::string& AText) {
        for (char C : AText)
            SendKey(Box(), C == '\r' ? Qt::Key_Return : 0, QString(QChar(C)));
    }
    // The focus event is sent straight to the box, so the test does not depend on a visible window
    // that really has the focus.
    void LeaveBox() {
        QFocusEvent Out(QEvent::FocusOut);
        QCoreApplication::sendEvent(Box(), &Out);
    }
    // click() has no effect on a disabled button, so these clicks also prove that the button was
    // enabled when it was needed.
    static void Click(TSpeedButton* AButton) { static_cast<QToolButton*>(AButton->GetWidget())->click(); }

    TVLSubViewFrame* Frame = nullptr;
};

TEST_F(VLSubViewFrameTest, TypedZoomAppliesOnEnterOrExitAndOnlyDigitsAreTyped) {
    // In the first case the percent sign and the letter are refused while typing, which leaves 75.
    // The others run past the limits: 300 ends at 200% and 5 at 10%.
    const struct {
        const char* Typed;
        bool Leave;  // leave the box instead of Enter
        float Zoom;
        const char* Shown;
    } Cases[] = {
        {"7%a5\r", false, 0.75f, "75%"},
        {"300", true, 2.0f, "200%"},  // clamped
        {"5", true, 0.1f, "10%"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        // Each case starts from 100% and an empty box, so neither zoom nor text is left over from
        // the case before.
        Graph->SetZoom(1.0f);
        Frame->ZoomComboBox->SetText("");
        Type(C.Typed);
        // Text ending in Enter has been applied by now, while text without it must have left the
        // zoom at 1.0 until the box loses the focus.
        EXPECT_FLOAT_EQ(Graph->GetZoom(), C.Leave ? 1.0f : C.Zoom);  // nothing while typing
        if (C.Leave) LeaveBox();
        EXPECT_FLOAT_EQ(Graph->GetZoom(), C.Zoom);
        EXPECT_EQ(Frame->ZoomComboBox->GetText(), C.Shown);
    }
}

TEST_F(VLSubViewFrameTest, PastedOrPickedTextZoomsAtOnceWithTrailingNonDigitsCut) {
    const struct {
        const char* Text;
        float Zoom;
        const char* Shown;
    } Cases[] = {
        {"abc", 1.0f, "100%"},          // cut to "a": not a number
        {" 200 %", 2.0f, "200%"},       // blank and percent sign cut
        {"5x0", 1.0f, "100%"},          // ends in a digit, not a number as a whole
        {"33%", 0.33f, "33%"},          // an item of the list
        {"+50", 0.5f, "50%"},           // a sign is allowed
        {"99999999999", 1.0f, "100%"},  // too large for a number: 100
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        // Together these two calls make the starting zoom differ from the expected one. For "+50"
        // it goes to 0.5 and then to 1.0, so the text has to bring it back to 0.5; for the others
        // it stays at 0.5.
        Graph->SetZoom(0.5f);
        Graph->SetZoom(C.Zoom == 0.5f ? 1.0f : 0.5f);
        // Setting the whole text is enough here; unlike typed characters it waits for neither
        // Enter nor a loss of focus.
        Frame->ZoomComboBox->SetText(C.Text);
        EXPECT_FLOAT_EQ(Graph->GetZoom(), C.Zoom);
        EXPECT_EQ(Frame->ZoomComboBox->GetText(), C.Shown);
    }
    Graph->SetZoom(1.0f);
    static_cast<QComboBox*>(Box())->setCurrentIndex(8);  // picking "33%" from the list
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 0.33f);
}

TEST_F(VLSubViewFrameTest, ZoomButtonsStepAndAreEnabledBelowTheirLimits) {
    // Nine clicks must take the zoom from 1.0 down to its lower limit of 0.1; the ten clicks
    // further down must take it from 1.0 up to 2.0.
    for (int I = 0; I < 9; ++I)
        Click(Frame->ZoomOutButton);
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 0.1f);
    EXPECT_EQ(Frame->ZoomComboBox->GetText(), "10%");
    EXPECT_FALSE(Frame->ZoomOutButton->GetEnabled());
    EXPECT_TRUE(Frame->ZoomInButton->GetEnabled());
    EXPECT_TRUE(Frame->ZoomOffButton->GetEnabled());

    Click(Frame->ZoomOffButton);
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 1.0f);
    // At 100% there is nothing to reset, so this button is off there, while the other two go off
    // at their limits.
    EXPECT_FALSE(Frame->ZoomOffButton->GetEnabled());
    for (int I = 0; I < 10; ++I)
        Click(Frame->ZoomInButton);
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 2.0f);
    EXPECT_EQ(Frame->ZoomComboBox->GetText(), "200%");
    EXPECT_FALSE(Frame->ZoomInButton->GetEnabled());

    Graph->SetZoom(0.66f);  // a change made elsewhere reaches the box through the hook
    EXPECT_EQ(Frame->ZoomComboBox->GetText(), "66%");
}

TEST_F(VLSubViewFrameTest, WithoutAGraphTheZoomControlsAreOffAndTheHandlersDoNothing) {
    // An empty view info detaches the frame from the graph, which itself lives on in the fixture.
    Frame->SetGraphInfo({});
    for (TControl* C : std::initializer_list<TControl*>{Frame->ZoomInButton, Frame->ZoomOutButton,
                                                        Frame->ZoomOffButton, Frame->ZoomComboBox})
        EXPECT_FALSE(C->GetEnabled());
    // The handlers are called directly because a click on a disabled button would not reach them.
    Frame->ZoomInButtonClick(nullptr);
    Frame->AutoArrangeButtonClick(nullptr);
    Frame->ZoomComboBox->SetText("50");
    Frame->RullersAction->Execute();  // the toggles still work on the tool form
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowRullers());
    // The text "50" was set after the graph had gone from the frame, so it must not have changed
    // that graph's zoom.
    EXPECT_FLOAT_EQ(Graph->GetZoom(), 1.0f);
    EXPECT_FALSE(static_cast<bool>(Graph->FOnZoomChanged));  // the hook left with the graph
}

TEST_F(VLSubViewFrameTest, TogglesFollowTheToolFormAtIdle) {
    // Grid and rulers both start switched on, so one click turns each off, and the button's
    // pressed state follows without waiting for idle.
    Click(Frame->SpeedButton2);
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowGrid());
    EXPECT_FALSE(Frame->SpeedButton2->GetDown());
    Click(Frame->SpeedButton1);
    EXPECT_FALSE(Frame->GetToolsForm()->GetShowRullers());

    Frame->GetToolsForm()->SetShowGrid(true);  // changed by the IDE's own actions
    Frame->GetToolsForm()->SetShowRullers(true);
    // The tool form was changed behind the buttons' back. Idle processing updates the actions from
    // the form, and the buttons take their state from the actions.
    Application->RunIdle();
    EXPECT_TRUE(Frame->GridAction->GetChecked());
    EXPECT_TRUE(Frame->SpeedButton2->GetDown());
    EXPECT_TRUE(Frame->SpeedButton1->GetDown());
}

TEST_F(VLSubViewFrameTest, TheGraphsZoomHookNeverReachesAFrameThatWent) {
    auto* Second = New<TVLSubViewFrame>(nullptr);  // a second editor window on the module
    // The graph holds a single zoom hook, so attaching the second frame replaces the first one's.
    Second->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), nullptr));
    Free(Frame);  // the first frame's hook was replaced; the second's stays
    Frame = nullptr;
    Graph->SetZoom(0.5f);
    EXPECT_EQ(Second->ZoomComboBox->GetText(), "50%");

    Frame = New<TVLSubViewFrame>(nullptr);
    Frame->SetGraphInfo(TVLEGraphViewInfo::Create(Graph.get(), nullptr));
    // Second must recognise that the hook now belongs to the newer frame. Clearing it regardless
    // would leave the new frame's box at its old text.
    Free(Second);  // not its hook any more: it leaves the newer one
    Graph->SetZoom(0.25f);
    EXPECT_EQ(Frame->ZoomComboBox->GetText(), "25%");
    Free(Frame);
    Frame = nullptr;
    // This frame did hold the hook, so freeing it must leave the hook empty; the zoom change that
    // follows then has no frame to reach.
    EXPECT_FALSE(static_cast<bool>(Graph->FOnZoomChanged));
    Graph->SetZoom(1.0f);
}

TEST_F(VLSubViewFrameTest, ToolbarButtonsShowTheirGlyphGreyedWhileDisabledAndTellWhatTheyDo) {
    Application->RunIdle();  // the action-bound toggles take their hints and state
    const struct {
        TSpeedButton* Button;
        const char* Hint;
    } Buttons[] = {
        {Frame->SpeedButton1, "Show/Hide rulers"}, {Frame->SpeedButton2, "Show/Hide grid"},
        {Frame->ZoomInButton, "Zoom in"},          {Frame->ZoomOutButton, "Zoom out"},
        {Frame->ZoomOffButton, "Zoom 100%"},       {Frame->AutoArrangeButton, "Arrange filters"},
    };
    std::vector<QImage> Normals;
    for (const auto& B : Buttons) {
        SCOPED_TRACE(B.Hint);
        auto* Widget = static_cast<QToolButton*>(B.Button->GetWidget());
        EXPECT_EQ(Widget->toolTip().toStdString(), B.Hint);
        EXPECT_TRUE(Widget->text().isEmpty());
        EXPECT_EQ(Widget->toolButtonStyle(), Qt::ToolButtonIconOnly);
        ASSERT_NE(B.Button->GetGlyph(), nullptr);
        // The glyph holds two pictures side by side in meaning: one for the normal state and one
        // for the disabled state, fetched below through the icon's modes.
        EXPECT_EQ(B.Button->GetNumGlyphs(), 2);
        const QImage Normal = Widget->icon().pixmap(16, QIcon::Normal).toImage();
        const QImage Greyed = Widget->icon().pixmap(16, QIcon::Disabled).toImage();
        ASSERT_EQ(Normal.size(), QSize(16, 16));
        EXPECT_NE(Normal, Greyed);
        // The greyed glyph has the normal one's shape, in greys only.
        int Opaque = 0;
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X) {
                const QColor N = Normal.pixelColor(X, Y), G = Greyed.pixelColor(X, Y);
                // Equal alpha at each pixel means the same outline, and equal red, green and blue
                // mean a grey.
                EXPECT_EQ(N.alpha(), G.alpha());
                EXPECT_TRUE(G.red() == G.green() && G.green() == G.blue());
                Opaque += N.alpha() == 255;
            }
        // Without this, two fully transparent pictures would pass the shape and grey checks.
        EXPECT_GT(Opaque, 10);
        Normals.push_back(Normal);
    }
    // Compares each pair once; six buttons give 15 pairs.
    for (size_t I = 1; I < Normals.size(); ++I)
        for (size_t J = 0; J < I; ++J)
            EXPECT_NE(Normals[I], Normals[J]) << "buttons " << I << " and " << J << " look alike";

    // The zoom-in button at its limit shows its greyed glyph.
    auto Picture = [this] {
        QWidget* W = Frame->ZoomInButton->GetWidget();
        // A fixed size makes the two pictures comparable, whatever layout the frame has given the
        // button.
        W->resize(23, 22);
        return W->grab().toImage();
    };
    const QImage Enabled = Picture();
    // 2.0 is the upper limit, so the button is disabled through the zoom hook and not by the test
    // itself.
    Graph->SetZoom(2.0f);
    ASSERT_FALSE(Frame->ZoomInButton->GetEnabled());
    const QImage AtLimit = Picture();
    EXPECT_NE(Enabled, AtLimit);
    bool Coloured = false;
    for (int Y = 0; Y < AtLimit.height(); ++Y)
        for (int X = 0; X < AtLimit.width(); ++X) {
            const QColor C = AtLimit.pixelColor(X, Y);
            // A grey has equal red and blue. A difference of up to 40 is let through, so a slight
            // tint in the button's background does not count as a coloured glyph.
            Coloured |= std::abs(C.red() - C.blue()) > 40;
        }
    EXPECT_FALSE(Coloured) << "the disabled zoom-in button still shows its coloured glyph";
}

}  // namespace

namespace {

// Needs no graph: it checks the positions the frame has when made. The label must be wide enough
// for its text in its own font, and label, zoom box and zoom-in button must follow each other
// without overlapping.
TEST(SubViewFrameText, TheZoomLabelShowsWholeBeforeTheZoomBox) {
    auto* Frame = New<TVLSubViewFrame>(nullptr);
    QWidget* Label = Frame->Label1->GetWidget();
    EXPECT_GE(Frame->Label1->GetWidth(), QFontMetrics(Label->font()).horizontalAdvance("Zoom:"));
    EXPECT_LE(Frame->Label1->GetLeft() + Frame->Label1->GetWidth(), Frame->ZoomComboBox->GetLeft());
    EXPECT_LE(Frame->ZoomComboBox->GetLeft() + Frame->ZoomComboBox->GetWidth(),
              Frame->ZoomInButton->GetLeft());
    Free(Frame);
}

}  // namespace
