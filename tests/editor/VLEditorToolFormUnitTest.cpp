/*
 * Checks the rulers along the drawing form: first the arithmetic that places and numbers the
 * ticks, then the pixels painted into the ruler bitmaps. Ticks stand every 16 graph pixels and
 * move with the drawing form's position, so scrolling is imitated by setting its bounds. Mouse
 * moves mark the ruler and fill the status bar, and hiding the rulers gives their width to the
 * drawing form.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "editor/VLEditorToolFormUnit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/GraphicsQt.h"

namespace {

TEST(Rulers, TicksAndNumbersStayOnTheGridAtEveryZoom) {
    const struct {
        float Zoom;
        int Origin;  // the drawing form's Left or Top
        int FirstTick;
        int FirstNumber;
    } Cases[] = {
        {1.0f, -37, -5, 2}, {1.0f, 0, 0, 0}, {0.1f, -5, 0, 3}, {0.66f, -100, -5, 9}, {2.0f, -70, -6, 2}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Zoom) + " at " + std::to_string(C.Origin));
        const float Step = C.Zoom * 16.0f;
        // The first tick is the last one at or before the ruler's start. For origin -100 at zoom
        // 0.66 the step is 10.56, 100 / 10.56 is cut to 9, and -100 + 9 * 10.56 = -4.96 rounds to
        // -5.
        const TVLERulerTicks Ticks = RulerTicks(C.Origin, Step);
        EXPECT_EQ(Round(Ticks.First), C.FirstTick);
        EXPECT_EQ(Ticks.FirstNumber, C.FirstNumber);
        // Tick n, however far, stands where graph pixel 16 n is drawn.
        for (int K = 0; K < 60; ++K) {
            // The step stays fractional and only the result is rounded. At zoom 0.1 a step of 1.6
            // rounded to 2 would be 4 pixels off after ten ticks.
            const double Y = Ticks.First + K * static_cast<double>(Step);
            const int N = Ticks.FirstNumber + K;
            EXPECT_EQ(Round(Y), Round(C.Origin + N * 16.0 * C.Zoom)) << "tick " << N;
        }
    }
    // At zoom 1 from Top -37 the tick numbered 10 is at y 123.
    const TVLERulerTicks Ticks = RulerTicks(-37, 16.0f);
    EXPECT_EQ(Round(Ticks.First + (10 - Ticks.FirstNumber) * 16.0), 123);
}

TEST(Rulers, TheLeftRulerDrawsTheLongTickAndTheMouseLineWhereTheyBelong) {
    auto* Tool = New<TVLEditorToolForm>(nullptr);
    Tool->SetBounds(0, 0, 400, 300);
    Tool->DrawForm->SetBounds(0, -37, 1000, 1000);
    Tool->RullerLeftPaintBox->Repaint();
    const QImage& Ruler = Tool->LeftRullerBmp->Impl().Image;
    // Ticks grow leftwards from this column, so a black pixel at Right - 7 means a tick at least
    // that long.
    const int Right = Tool->RullerLeftPaintBox->GetClientWidth() - 2;
    EXPECT_EQ(Ruler.pixelColor(Right - 7, 123), QColor(Qt::black));       // tick 10: 7 long
    EXPECT_EQ(Ruler.pixelColor(Right - 7, 123 - 16), QColor(Qt::white));  // tick 9: 3 long
    EXPECT_EQ(Ruler.pixelColor(Right - 3, 123 - 16), QColor(Qt::black));
    EXPECT_EQ(Ruler.pixelColor(Right - 5, 123 - 5 * 16), QColor(Qt::black));  // tick 5: 5 long

    Tool->RullerTopPaintBox->Repaint();  // from Left 0: tick 10 at x 160 after the left ruler
    const QImage& Top = Tool->TopRullerBmp->Impl().Image;
    const int Bottom = Tool->RullerTopPaintBox->GetClientHeight() - 2;
    EXPECT_EQ(Top.pixelColor(25 + 160, Bottom - 7), QColor(Qt::black));
    EXPECT_EQ(Top.pixelColor(25 + 144, Bottom - 7), QColor(Qt::white));
    EXPECT_EQ(Top.pixelColor(25 + 144, Bottom - 3), QColor(Qt::black));

    Tool->DrawMouseMove(Tool->DrawForm, 20, 160, "Sine1");  // 160 - 37 = 123: on a tick
    EXPECT_EQ(Tool->StatusBar->GetPanel(0).GetText(), "20:160");
    EXPECT_EQ(Tool->StatusBar->GetPanel(1).GetText(), "Sine1");
    EXPECT_EQ(Tool->LeftRullerBmp->Impl().Image.pixelColor(2, 123), QColor(Qt::blue));
    Tool->DrawMouseMove(Tool->DrawForm, 20, 161, "");
    // Position 161 is one pixel past tick 10 (10 * 16 = 160), so the line changes from blue to
    // red.
    EXPECT_EQ(Tool->LeftRullerBmp->Impl().Image.pixelColor(2, 124), QColor(Qt::red));
    Tool->DrawMouseLeave(Tool->DrawForm);
    EXPECT_EQ(Tool->StatusBar->GetPanel(0).GetText(), "");
    Free(Tool);
}

TEST(Rulers, HidingAndShowingResizesTheDrawingFormAtOnce) {
    auto* Tool = New<TVLEditorToolForm>(nullptr);
    Tool->SetBounds(0, 0, 400, 300);
    const int Width = Tool->DrawForm->GetWidth();
    Tool->SetShowRullers(false);
    // The 25 pixels are the left ruler's width, and they are there without running any events.
    EXPECT_EQ(Tool->DrawForm->GetWidth(), Width + 25);
    Tool->SetShowRullers(true);
    EXPECT_EQ(Tool->DrawForm->GetWidth(), Width);
    Free(Tool);
}

}  // namespace
