/*
 * Checks the translucent frame shown while something is resized, looking at both the native
 * window's Qt widget and the image it was given. Each Show with a real size moves the window and
 * draws a new image of exactly that size, while an empty size only hides it. The window belongs to
 * an owner form, and the overlay object has to survive that form being freed first.
 */
#include <gtest/gtest.h>
#include <QPointer>
#include <QWidget>

#include "editor/VLEditorResizeOverlayWindow.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Win32Qt.h"

namespace {

class ResizeOverlay : public testing::Test {
protected:
    void SetUp() override {
        // The window class has to be registered before Create makes a window of it.
        RegisterOverlayWindowClass();
        Owner = New<TForm>(nullptr);
        Overlay = TVLEResizeOverlayWindow::Create(Owner);
    }
    void TearDown() override {
        // The usual order is overlay first, then owner; the last test covers the reverse.
        Overlay.reset();
        Free(Owner);
    }
    QWidget* Window() const {
        return WidgetOfWindow(static_cast<TVLESizeOverlayWindow&>(*Overlay).GetHandle());
    }
    QImage Image() const {
        return LayeredWindowImage(static_cast<TVLESizeOverlayWindow&>(*Overlay).GetHandle());
    }

    TForm* Owner = nullptr;
    std::unique_ptr<TVLEResizeOverlayWindow> Overlay;
};

TEST_F(ResizeOverlay, TheGraphsOverlayIsAHiddenLayeredWindowThatTakesNoInput) {
    ASSERT_NE(dynamic_cast<TVLESizeOverlayWindow*>(Overlay.get()), nullptr);
    QWidget* W = Window();
    ASSERT_NE(W, nullptr);
    EXPECT_FALSE(W->isVisible());
    EXPECT_TRUE(W->isWindow());
    EXPECT_EQ(W->parentWidget(), Owner->GetWidget());  // stays above its owner
    const Qt::WindowFlags Flags = W->windowFlags();
    EXPECT_TRUE(Flags & Qt::WindowTransparentForInput);
    EXPECT_TRUE(Flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(W->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(W->geometry(), QRect(10, 10, 10, 10));
    RegisterOverlayWindowClass();  // registering again changes nothing
    EXPECT_TRUE(IsClassRegistered(VLESizeOverlayWindowClass));
}

TEST_F(ResizeOverlay, EachShowMovesAndRedrawsTheFrameAtTheNewSize) {
    // The second frame is wider but lower than the first, so an image kept from the first would
    // fail on both sides.
    for (const TWPXRect& R : {TWPXRect{100, 50, 40, 30}, TWPXRect{120, 60, 80, 20}}) {
        Overlay->Show(R);
        EXPECT_TRUE(Window()->isVisible());
        EXPECT_EQ(Window()->geometry(), QRect(R.X, R.Y, R.Width, R.Height));
        // This format stores colours not multiplied by alpha. A premultiplied pixel would hold red
        // as 255 * 100 / 255 = 100 instead of 255.
        const QImage Shown = Image().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(Shown.size(), QSize(R.Width, R.Height));  // drawn at the size, not stretched
        for (QPoint Border : {QPoint(0, 0), QPoint(R.Width - 1, R.Height - 1), QPoint(R.Width / 2, 0)})
            EXPECT_EQ(Shown.pixel(Border), 0xFFFF0000u);
        const QColor Inside = Shown.pixelColor(R.Width / 2, R.Height / 2);
        EXPECT_EQ(Inside.alpha(), 100);
        EXPECT_EQ(Inside.red(), 255);
        EXPECT_EQ(Inside.green(), 0);
    }
    Overlay->Hide();
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(ResizeOverlay, AnEmptyRequestHidesTheOverlay) {
    Overlay->Show({100, 50, 40, 30});
    // One side of zero is enough to count as empty, even with a height of 30.
    Overlay->Show({100, 50, 0, 30});
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(Overlay->GetVisible());
    EXPECT_EQ(Image().size(), QSize(40, 30));  // the last frame stays as it was
}

TEST_F(ResizeOverlay, AnOwnerThatGoesFirstTakesTheWindowWithIt) {
    QPointer<QWidget> W = Window();
    Free(Owner);
    // Cleared so that TearDown does not free the form a second time.
    Owner = nullptr;
    EXPECT_TRUE(W.isNull());
    Overlay->Show({1, 1, 5, 5});  // the window is gone: nothing to show, nothing breaks
    Overlay.reset();
}

}  // namespace
