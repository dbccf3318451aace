/*
 * Copies pens, validates their compound bands and translates their settings into Qt pens.
 */
#include "platform/pictal/PictalPen.h"

#include <QPen>

#include "platform/pictal/PictalQt.h"
#include "platform/rtl/Exceptions.h"

WPXPen WPXPen::Clone() const {
    WPXPen Result;
    Result.FData = std::make_shared<TData>(*FData);
    return Result;
}

void WPXPen::SetCompoundArray(std::vector<float> AArray) {
    // {0, 0.3, 0.7, 1} passes, and equal neighbours do too; a bad array throws before the pen
    // changes.
    bool Valid = AArray.size() % 2 == 0;
    for (size_t I = 0; Valid && I < AArray.size(); ++I)
        Valid = AArray[I] >= 0 && AArray[I] <= 1 && (I == 0 || AArray[I] >= AArray[I - 1]);
    if (!Valid) throw Exception("Invalid compound array");
    FData->CompoundArray = std::move(AArray);
}

QPen MakeQPen(const WPXPen& APen) {
    QPen Result(ToQColorARGB(APen.GetColor()));
    Result.setWidthF(APen.GetWidth());
    Result.setCosmetic(APen.GetWidth() <= 0);
    Result.setCapStyle(Qt::FlatCap);
    Result.setJoinStyle(Qt::MiterJoin);
    Result.setMiterLimit(10);
    // Qt counts dashes in pen widths: at width 2, 6 on and 2 off.
    if (APen.GetDashStyle() == DashStyleDash) Result.setDashPattern({3, 1});
    return Result;
}
