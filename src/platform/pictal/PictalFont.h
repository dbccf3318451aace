#pragma once

#include <memory>
#include <string>

#include "platform/pictal/PictalTypes.h"
#include "platform/vcl/TextMetrics.h"

// A font handle by family, size and style. Windows family names map to the installed sans font;
// sizes are at 96 DPI (8 points are 10.67 pixels). Shared by every copy, null when default-made.
class WPXFont {
public:
    struct TData {
        std::string Family;
        float EmSize = 8;
        TWPXFontStyle Style = FontStyleRegular;
        TWPXUnit Unit = UnitPoint;
    };

    WPXFont() = default;
    WPXFont(const std::string& AFamily, float AEmSize, TWPXFontStyle AStyle = FontStyleRegular,
            TWPXUnit AUnit = UnitPoint)
        : FData(std::make_shared<const TData>(TData{AFamily, AEmSize, AStyle, AUnit})) {}

    explicit operator bool() const { return FData != nullptr; }
    friend bool operator==(const WPXFont& A, const WPXFont& B) { return A.FData == B.FData; }
    const TData& GetData() const { return *FData; }

    // The font as the text metrics take it.
    TTextFont GetTextFont() const {
        const float Points = FData->Unit == UnitPixel ? FData->EmSize * 72.0f / 96.0f : FData->EmSize;
        return {FData->Family, Points, (FData->Style & FontStyleBold) != 0,
                (FData->Style & FontStyleItalic) != 0};
    }

private:
    std::shared_ptr<const TData> FData;
};
