// The tool form on a real X server: the example's routed diagram with rulers, as the screen shows
// it, matches the reference picture. VELTER_RENEW_REFERENCES=1 writes the reference instead. And
// the resize overlay as the screen shows it.

#include <cstdlib>

#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "editor/VLEditorDelphiDesignerIntf.h"
#include "editor/VLEditorResizeOverlayWindow.h"
#include "editor/VLEditorToolFormUnit.h"
#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphLoader.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Win32Qt.h"
#include "support/PictureDifference.h"
#include "support/SettledDiagram.h"
#include "support/TempFolder.h"

namespace {

const std::string Reference = VELTER_EDITOR_REFERENCE "/ToolFormFilters.png";
// Text may be smoothed a little differently by another build of the font renderer: a pixel
// counts as different beyond this distance in a channel, and a few may differ.
constexpr int ChannelTolerance = 24;
constexpr double DifferentShare = 0.005;

TEST(ToolFormOnScreen, ShowsTheRoutedExampleAsTheReference) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs a real X server";
    QApplication::setFont(QFont("Liberation Sans", 8));
    VLRegisterExampleComponents();
    TTempFolder Folder;
    ide::Host Host(Folder.PathOf("config"));
    const std::string Module = Folder.PathOf("Filters.vmod");
    TTempFolder::Put(Module, TTempFolder::Bytes(VELTER_EXAMPLES_DIR "/Filters.vmod"));
    const IPtr<ide::TIDEModule> Opened = Host.OpenModule(Module);
    TBLEBasicComponentImages Images;
    {
        TVLEGraph Graph(Module, TVLEDelphiDesignerer::Create(IPtr<IDesigner>(Opened->GetDesigner())),
                        &Images);
        TVLEGraphLoader(&Graph).ReadData();
        auto* Tool = New<TVLEditorToolForm>(nullptr);
        Tool->SetBounds(0, 0, 640, 480);
        Tool->SetGraphInfo(TVLEGraphViewInfo::Create(&Graph, nullptr));
        Tool->Show();
        QWidget* Window = Tool->GetWidget();
        ASSERT_TRUE(
            HandleEventsUntil([&] { return Window->windowHandle() && Window->windowHandle()->isExposed(); }));
        ASSERT_TRUE(HandleEventsUntilSettled(Graph, [&] { Tool->Repaint(); }));
        const QImage Shot =
            Window->screen()->grabWindow(Window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        Free(Tool);
        ASSERT_EQ(Shot.size(), QSize(640, 480));
        if (std::getenv("VELTER_RENEW_REFERENCES")) {
            ASSERT_TRUE(Shot.save(QString::fromStdString(Reference)));
        } else {
            const QImage Expected(QString::fromStdString(Reference));
            ASSERT_EQ(Expected.size(), Shot.size()) << Reference;
            const double Share =
                ComparePictures(Expected.convertToFormat(QImage::Format_RGB32), Shot, ChannelTolerance)
                    .Share();
            // Kept in the build tree to look at.
            if (Share > DifferentShare) Shot.save(VELTER_ARTIFACTS_DIR "/ToolFormFilters-actual.png");
            EXPECT_LE(Share, DifferentShare) << "the screen differs from " << Reference;
        }
    }
    Host.CloseModule(Opened.get());
}

}  // namespace

namespace {

// Without a compositing manager the window system shows no translucency: the overlay then shows
// only its frame, and what it lies over stays in sight.
TEST(ResizeOverlayOnScreen, WithoutTranslucencyOnlyTheFrameCoversWhatLiesBelow) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test needs a real X server";
    RegisterOverlayWindowClass();
    auto* Owner = New<TForm>(nullptr);
    Owner->SetBounds(0, 0, 300, 200);
    Owner->SetColor(clWhite);
    Owner->Show();
    QWidget* Window = Owner->GetWidget();
    ASSERT_TRUE(
        HandleEventsUntil([&] { return Window->windowHandle() && Window->windowHandle()->isExposed(); }));
    std::unique_ptr<TVLEResizeOverlayWindow> Overlay = TVLEResizeOverlayWindow::Create(Owner);
    const QPoint At = Window->mapToGlobal(QPoint(50, 40));
    Overlay->Show({At.x(), At.y(), 120, 80});
    QWidget* Shown = WidgetOfWindow(static_cast<TVLESizeOverlayWindow&>(*Overlay).GetHandle());
    ASSERT_TRUE(
        HandleEventsUntil([&] { return Shown->windowHandle() && Shown->windowHandle()->isExposed(); }));
    QImage Screen;
    const auto Pixel = [&](int X, int Y) { return QColor(Screen.pixel(X, Y)); };
    // Shown once the screen has the frame's red edge.
    ASSERT_TRUE(HandleEventsUntil([&] {
        Screen = Window->screen()->grabWindow(0, At.x(), At.y(), 120, 80).toImage();
        return Screen.size() == QSize(120, 80) && Pixel(0, 40) == QColor(255, 0, 0);
    }));
    EXPECT_EQ(Pixel(119, 40), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(60, 40), QColor(Qt::white));  // the owner below, not a dark red
    Overlay.reset();
    Free(Owner);
}

}  // namespace
