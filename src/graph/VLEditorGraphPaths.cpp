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
