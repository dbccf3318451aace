#pragma once

#include <memory>
#include <vector>

#include "platform/pictal/PictalTypes.h"

// A pen handle: shared by every copy (a change shows in all of them), null when default-made.
// Flat caps and mitred joins, as the platform's pens start. Safe to share between threads once
// no longer changed.
class WPXPen {
public:
    struct TData {
        TAlphaColor Color = 0xFF000000;
        float Width = 1.0f;
        TWPXDashStyle DashStyle = DashStyleSolid;
        std::vector<float> CompoundArray;
    };

    WPXPen() = default;
    WPXPen(TAlphaColor AColor, float AWidth = 1.0f)
        : FData(std::make_shared<TData>(TData{AColor, AWidth, {}, {}})) {}

    explicit operator bool() const { return FData != nullptr; }
    friend bool operator==(const WPXPen& A, const WPXPen& B) { return A.FData == B.FData; }

    // An independent pen with the same settings.
    WPXPen Clone() const;
    TAlphaColor GetColor() const { return FData->Color; }
    float GetWidth() const { return FData->Width; }
    TWPXDashStyle GetDashStyle() const { return FData->DashStyle; }
    void SetDashStyle(TWPXDashStyle AStyle) { FData->DashStyle = AStyle; }
    const std::vector<float>& GetCompoundArray() const { return FData->CompoundArray; }
    // Bands across the pen as fractions of its width: pairs of increasing values in [0, 1]
    // (Exception otherwise). Empty: one solid band.
    void SetCompoundArray(std::vector<float> AArray);

private:
    std::shared_ptr<TData> FData;
};
