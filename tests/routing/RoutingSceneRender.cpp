/*
 * Paints a routed scene in layers, from the margin and drawing area through boxes and links to the
 * pins, so that later layers cover earlier ones. The writing function first runs a routing pass
 * over the scene, then hands scene and result to the painter and saves the bitmap it returns.
 */
#include "RoutingSceneRender.h"

#include "platform/pictal/PictalGraphics.h"
#include "routing/VLEPathFinder.h"
#include "routing/VLERoundCornerPolyline.h"

WPXBitmap RenderRoutedScene(const TRoutingScene& AScene, const TRoutingPassResult& AResult) {
    WPXBitmap Bitmap(AScene.Width + 2 * RoutedSceneMargin, AScene.Height + 2 * RoutedSceneMargin);
    {
        // The inner block ends the life of the graphics object before the bitmap it draws on is
        // returned.
        const std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Bitmap);
        Graphics->SetSmoothingMode(SmoothingModeAntiAlias);
        Graphics->Clear(0xFFF0F0F0);
        // Set after the clear, so everything below can use scene coordinates, with (0, 0) landing
        // at pixel (128, 128).
        Graphics->TranslateTransform(RoutedSceneMargin, RoutedSceneMargin);
        Graphics->FillRectangle(WPXSolidBrush(0xFFFFFFFF), 0, 0, float(AScene.Width), float(AScene.Height));
        const WPXPen Outline(0xFF000000);
        const WPXSolidBrush BoxFill(0xFFD0D0D0);
        for (const TRoutingBox& Box : AScene.Boxes)
            Graphics->Rectangle(Outline, BoxFill, float(Box.X), float(Box.Y), float(Box.Width),
                                float(Box.Height));
        const WPXPen LinkPen(0xFF0000C0, 2);
        for (const std::vector<TRoutedPoint>& Found : AResult.Paths) {
            std::vector<TPoint> Corners;
            for (const TRoutedPoint& P : Found)
                Corners.push_back({P.X, P.Y});
            WPXGraphicsPath Path(FillModeAlternate);
            GPAddRoundCornerPolyline(Path, Corners, 12);
            // A link without a route has no corners and is left out.
            if (!Corners.empty()) Graphics->DrawPath(LinkPen, Path);
        }
        const WPXSolidBrush PinFill(0xFFFFFFFF);
        for (int32_t Pin = 0; Pin < int32_t(AScene.Pins.size()); ++Pin)
            Graphics->Rectangle(Outline, PinFill, float(AScene.PinX(Pin) - 3), float(AScene.PinY(Pin) - 3), 6,
                                6);
    }
    return Bitmap;
}

void WriteRoutedScenePng(const TRoutingScene& AScene, const std::string& APngFile) {
    RenderRoutedScene(AScene, RunRoutingPass<TPFGrid>(AScene)).SaveToPNGFile(APngFile);
}
