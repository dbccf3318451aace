/*
 * Builds the rounded figure in three passes. GPAddRoundCornerPolyline first makes one line per
 * pair of points with an arc between neighbours, then has RoundCorner fit each arc, and only then
 * appends the pieces in order. RoundCorner picks the angles and the radius, and
 * CalculateRoundCorner turns them into trimmed line ends and an arc. An inner line is fitted
 * twice, once per end, so the fitting reads x1 to y2, which stay as given, and writes only the new
 * ends.
 */
#include "routing/VLERoundCornerPolyline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {
constexpr double DegreesPerRadian = 57.29577951308232;

float F(double AValue) {
    return static_cast<float>(AValue);
}
}  // namespace

void TWPXCornersLine::addToPath(WPXGraphicsPath& APath) {
    if (!FVisible || std::hypot(newX2 - newX1, newY2 - newY1) <= 0.01) return;
    APath.AddLine(F(newX1), F(newY1), F(newX2), F(newY2));
}

void TWPXCornersArc::addToPath(WPXGraphicsPath& APath) {
    if (!FVisible) return;
    APath.AddArc(F(x), F(y), F(width), F(height), F(startAngle), F(sweepAngle));
}

void CalculateRoundCorner(TWPXCornersLine& ALine1, TWPXCornersLine& ALine2, TWPXCornersArc& AArc,
                          double AAngle1, double AAngle2, double ADiff, double ARadius) {
    const double CX = ALine1.x2;
    const double CY = ALine1.y2;
    // H is the distance from the corner to each tangent point. For a right angle, tan(ADiff / 2)
    // is 1 or -1, so a radius of 10 trims 10 from both lines.
    const double H = ARadius / std::tan(ADiff / 2);
    ALine1.newX2 = CX + std::abs(H) * std::cos(AAngle1);
    ALine1.newY2 = CY + std::abs(H) * std::sin(AAngle1);
    ALine2.newX1 = CX + std::abs(H) * std::cos(AAngle2);
    ALine2.newY1 = CY + std::abs(H) * std::sin(AAngle2);
    const double Bisector = AAngle1 + ADiff / 2;
    const double S = ARadius / std::sin(ADiff / 2);
    // ADiff is not normalised and may pass half a turn, which points the bisector out of the
    // corner; Sign and the sign of S together turn the centre back inside. For (0,0), (100,0),
    // (100,100) and radius 10, ADiff is -pi/2 and the centre is (90,10).
    const double Sign = H > 0 ? 1.0 : -1.0;
    const float CentreX = F(CX + Sign * S * std::cos(Bisector));
    const float CentreY = F(CY + Sign * S * std::sin(Bisector));
    const double A1 = std::atan2(ALine1.newY2 - CentreY, ALine1.newX2 - CentreX);
    const double A2 = std::atan2(ALine2.newY1 - CentreY, ALine2.newX1 - CentreX);
    // Brings the sweep within half a turn, so the arc takes the short way round.
    double Sweep = A2 - A1;
    if (Sweep > std::numbers::pi)
        Sweep -= 2 * std::numbers::pi;
    else if (Sweep < -std::numbers::pi)
        Sweep += 2 * std::numbers::pi;
    AArc.x = CentreX - ARadius;
    AArc.y = CentreY - ARadius;
    AArc.width = 2 * ARadius;
    AArc.height = 2 * ARadius;
    AArc.startAngle = A1 * DegreesPerRadian;
    AArc.sweepAngle = Sweep * DegreesPerRadian;
}

void RoundCorner(TWPXCornersLine& ALine1, TWPXCornersLine& ALine2, TWPXCornersArc& AArc, double ARadius,
                 bool ALimitByLine1, bool ALimitByLine2) {
    const double Angle1 = std::atan2(ALine1.y1 - ALine1.y2, ALine1.x1 - ALine1.x2);
    const double Angle2 = std::atan2(ALine2.y2 - ALine2.y1, ALine2.x2 - ALine2.x1);
    double R = ARadius;
    if (ALimitByLine1)
        R = std::min(R, (std::abs(ALine1.y2 - ALine1.y1) + std::abs(ALine1.x2 - ALine1.x1)) / 2);
    if (ALimitByLine2)
        R = std::min(R, (std::abs(ALine2.y2 - ALine2.y1) + std::abs(ALine2.x2 - ALine2.x1)) / 2);
    const double Diff = Angle2 - Angle1;
    // Straight back along the first line, or straight on: no corner to round.
    const double Pi = std::numbers::pi;
    // A zero Diff would divide by zero in CalculateRoundCorner. The lines keep their full ends
    // here and still meet at the corner.
    if (Diff == 0 || (std::abs(Diff) > Pi - 0.001 && std::abs(Diff) < Pi + 0.001)) {
        AArc.FVisible = false;
        return;
    }
    CalculateRoundCorner(ALine1, ALine2, AArc, Angle1, Angle2, Diff, R);
}

void GPAddRoundCornerPolyline(WPXGraphicsPath& APath, const std::vector<TPoint>& APoints, double ARadius) {
    const size_t Count = APoints.size();
    if (Count < 2) return;
    // Lines at even positions, the arcs between them.
    std::vector<std::unique_ptr<TWPXCornersItem>> Items;
    std::vector<TWPXCornersLine*> Lines;
    std::vector<TWPXCornersArc*> Arcs;
    for (size_t I = 0; I + 1 < Count; ++I) {
        auto Line =
            std::make_unique<TWPXCornersLine>(APoints[I].X, APoints[I].Y, APoints[I + 1].X, APoints[I + 1].Y);
        Lines.push_back(Line.get());
        Items.push_back(std::move(Line));
        if (I + 2 < Count) {
            auto Arc = std::make_unique<TWPXCornersArc>();
            Arcs.push_back(Arc.get());
            Items.push_back(std::move(Arc));
        }
    }
    // Only inner lines share their length between two corners. With right angles and radius 10, an
    // inner line of 12 gives each corner 6, is trimmed to nothing and is skipped by addToPath.
    for (size_t J = 0; J < Arcs.size(); ++J)
        RoundCorner(*Lines[J], *Lines[J + 1], *Arcs[J], ARadius, J != 0, J + 1 != Lines.size() - 1);
    for (const auto& Item : Items)
        Item->addToPath(APath);
}
