/*
 * Builds the picture shown during a component drag: it fits the bitmap's size to the side limit,
 * draws it scaled over a mask colour and gives the result to an image list that treats that colour
 * as transparent.
 */
#include "editor/VLEDragComponent.h"

#include <algorithm>

#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"

namespace {

constexpr int MaxDragImageSide = 255;
constexpr TColor DragMaskColor = RGB(1, 1, 1);

}  // namespace

TVLEDragComponent::TVLEDragComponent(TControl* AControl, TClass AClass, const WPXBitmap& ABitmap)
    : TDragControlObjectEx(AControl), FClass(AClass), FDragImage(New<TImageList>(nullptr)) {
    if (!ABitmap) throw Exception("A dragged component needs a drag image");
    int Width = ABitmap.GetWidth();
    int Height = ABitmap.GetHeight();
    float Scale = 1.0f;
    const int Longer = std::max(Width, Height);
    if (Longer > MaxDragImageSide) {
        Scale = static_cast<float>(MaxDragImageSide) / static_cast<float>(Longer);
        // The shorter side keeps at least one pixel, however thin the bitmap.
        if (Width == Longer) {
            // Integer division: 510 by 100 becomes 255 by 50 at scale 0.5, while 1000 by 2 would
            // give height 0 and is raised to 1.
            Height = std::max(Height * MaxDragImageSide / Longer, 1);
            Width = MaxDragImageSide;
        } else {
            Width = std::max(Width * MaxDragImageSide / Longer, 1);
            Height = MaxDragImageSide;
        }
    }
    TBitmap Image;
    Image.SetPixelFormat(pf32bit);
    Image.SetSize(Width, Height);
    {
        TWPXGraphicsHelper Helper(Image.GetCanvas());
        WPXGraphics& Graphics = Helper.GetGraphics();
        // Pixels that the bitmap leaves uncovered keep the mask colour and so become transparent
        // in AddMasked.
        Graphics.Clear(MakeColor(DragMaskColor));
        Graphics.ScaleTransform(Scale, Scale);
        Graphics.DrawImage(ABitmap, 0, 0);
    }
    FDragImage->SetSize(Width, Height);
    FDragImage->SetDragImage(FDragImage->AddMasked(&Image, DragMaskColor), 0, 0);
}

TVLEDragComponent::~TVLEDragComponent() = default;
