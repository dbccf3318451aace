#include "graph/VLEditorGraphPaths.h"

#include <cstdlib>

void MakeLinkCurvePath(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, bool ALeft, WPXGraphicsPath& APath) {
    APath = WPXGraphicsPath(FillModeAlternate);
    const auto F = [](int32_t V) { return static_cast<float>(V); };
    if (std::abs(X1 - X2) + std::abs(Y1 - Y2) <= 4) {
        APath.AddLine(F(X1), F(Y1), F(X2), F(Y2));
        return;
    }
    const int32_t H = std::abs(X1 - X2) / 16 + 120;
    const int32_t Out = ALeft ? -H : H;
    APath.AddBezier(F(X1), F(Y1), F(X1 + Out), F(Y1 - 20), F(X2 - Out), F(Y2 - 20), F(X2), F(Y2));
}

void MakeTopRoundedPath(const TWPXRect& ARect, WPXGraphicsPath& APath, float ARadius, float AHeight) {
    APath = WPXGraphicsPath(FillModeAlternate);
    const auto W = static_cast<float>(ARect.Width);
    const float D = 2 * ARadius;
    APath.AddArc(0, 0, D, D, 180, 90);
    APath.AddArc(W - D, 0, D, D, 270, 90);
    APath.AddLine(W, AHeight, 0, AHeight);
    APath.CloseFigure();
}

void MakeRightRoundedPath(const TWPXRect& ARect, WPXGraphicsPath& APath, float ARadius, float) {
    APath = WPXGraphicsPath(FillModeAlternate);
    const auto X = static_cast<float>(ARect.X);
    const auto Y = static_cast<float>(ARect.Y);
    const auto W = static_cast<float>(ARect.Width);
    const auto H = static_cast<float>(ARect.Height);
    const float D = 2 * ARadius;
    APath.AddArc(X + W - D, Y, D, D, 270, 90);
    APath.AddArc(X + W - D, Y + H - D, D, D, 0, 90);
    APath.AddLine(X, Y + H, X, Y);
    APath.CloseFigure();
}

void MakeLeftRoundedPath(const TWPXRect& ARect, WPXGraphicsPath& APath, float ARadius, float) {
    APath = WPXGraphicsPath(FillModeAlternate);
    const auto X = static_cast<float>(ARect.X);
    const auto Y = static_cast<float>(ARect.Y);
    const auto W = static_cast<float>(ARect.Width);
    const auto H = static_cast<float>(ARect.Height);
    const float D = 2 * ARadius;
    APath.AddArc(X, Y + H - D, D, D, 90, 90);
    APath.AddArc(X, Y, D, D, 180, 90);
    APath.AddLine(X + W, Y, X + W, Y + H);
    APath.CloseFigure();
}
