/*
 * Keeps a list of equally sized ARGB images, cut from bitmaps, and hands them out as icons or as
 * the picture of a drag. Both ways of adding go through AddParts and differ only in how they map a
 * pixel. SetDragImage picks the image and hot spot that the drag functions at the end read back.
 */
#include "platform/vcl/ImgListQt.h"

#include <algorithm>

#include "platform/vcl/ControlsQt.h"
#include "platform/vcl/GraphicsQt.h"

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner), FImpl(std::make_unique<TImpl>()) {}

TImageList::~TImageList() = default;

void TImageList::SetSize(int AWidth, int AHeight) {
    // At least 1, since AddParts divides by the width. Stored images have the old size, so they
    // are dropped together with the drag index into them.
    FWidth = std::max(AWidth, 1);
    FHeight = std::max(AHeight, 1);
    FImpl->Images.clear();
    FDragIndex = -1;
}

int TImageList::GetCount() const {
    return static_cast<int>(FImpl->Images.size());
}

int TImageList::AddMasked(TBitmap* ABitmap, TColor AMaskColor) {
    if (!ABitmap) return -1;
    const QRgb Mask = ToQColor(AMaskColor).rgb() & 0xFFFFFF;
    return AddParts(*ABitmap, [Mask](uint32_t APixel) -> uint32_t {
        const QRgb Colour = APixel & 0xFFFFFF;
        // The source alpha is ignored: a pixel of the mask colour becomes fully transparent, any
        // other fully opaque.
        return Colour == Mask ? 0u : (0xFF000000 | Colour);
    });
}

int TImageList::Add(TBitmap* ABitmap) {
    if (!ABitmap) return -1;
    return AddParts(*ABitmap, [](uint32_t APixel) { return APixel; });
}

int TImageList::AddParts(TBitmap& ABitmap, const std::function<uint32_t(uint32_t)>& APixel) {
    const QImage Source = ABitmap.Impl().Image.convertToFormat(QImage::Format_ARGB32);
    const int First = GetCount();
    // With width 16, a bitmap 50 wide gives 3 images and its last 2 columns are dropped; one 10
    // wide gives a single image, transparent on the right.
    const int Parts = std::max(1, Source.width() / FWidth);
    for (int Part = 0; Part < Parts; ++Part) {
        QImage Image = MakeVclImage(FWidth, FHeight, QImage::Format_ARGB32);
        for (int Y = 0; Y < FHeight && Y < Source.height(); ++Y)
            for (int X = 0; X < FWidth && Part * FWidth + X < Source.width(); ++X)
                Image.setPixel(X, Y, APixel(Source.pixel(Part * FWidth + X, Y)));
        FImpl->Images.push_back(Image);
    }
    return First;
}

bool TImageList::GetIcon(int AIndex, TIcon& AIcon) const {
    if (AIndex < 0 || AIndex >= GetCount()) return false;
    AIcon.Impl().Image = FImpl->Images[static_cast<size_t>(AIndex)];
    return true;
}

bool TImageList::SetDragImage(int AIndex, int AHotSpotX, int AHotSpotY) {
    if (AIndex < 0 || AIndex >= GetCount()) return false;
    FDragIndex = AIndex;
    FDragHotSpot = {AHotSpotX, AHotSpotY};
    return true;
}

const QImage* DragImageOf(TDragObject* ADragObject) {
    TImageList* List = ADragObject ? ADragObject->GetDragImages() : nullptr;
    if (!List || List->GetDragImageIndex() < 0) return nullptr;
    // Points into the list's own storage, so it must not be kept across a SetSize, which clears
    // the images.
    return &List->Impl().Images[static_cast<size_t>(List->GetDragImageIndex())];
}

QPoint DragImageHotSpot(TDragObject* ADragObject) {
    TImageList* List = ADragObject ? ADragObject->GetDragImages() : nullptr;
    if (!List) return {};
    return {List->GetDragHotSpot().X, List->GetDragHotSpot().Y};
}
