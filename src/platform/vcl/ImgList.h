#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Colors.h"
#include "platform/rtl/Types.h"

class TBitmap;
class TIcon;

// A list of images of one size (16 x 16 unless sized otherwise), with the drag image of a drag.
// Main thread only.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    ~TImageList() override;

    int GetWidth() const noexcept { return FWidth; }
    int GetHeight() const noexcept { return FHeight; }
    // Sets the image size; the images are dropped. Sides below 1 become 1.
    void SetSize(int AWidth, int AHeight);
    int GetCount() const;
    // Adds ABitmap, cut into as many images as it is image widths wide (at least one), with
    // every pixel of AMaskColor transparent and the others opaque. The index of the first added.
    int AddMasked(TBitmap* ABitmap, TColor AMaskColor);
    // Adds ABitmap cut the same way, keeping the alpha of a 32-bit bitmap (a 24-bit one gives
    // opaque images). The index of the first added.
    int Add(TBitmap* ABitmap);
    // Copies image AIndex into AIcon; false for a bad index.
    bool GetIcon(int AIndex, TIcon& AIcon) const;
    // Makes image AIndex the drag image with its hot spot; false for a bad index.
    bool SetDragImage(int AIndex, int AHotSpotX, int AHotSpotY);
    int GetDragImageIndex() const noexcept { return FDragIndex; }
    TPoint GetDragHotSpot() const noexcept { return FDragHotSpot; }

    struct TImpl;
    TImpl& Impl() const { return *FImpl; }

private:
    // Cuts ABitmap into images, each ARGB pixel passed through APixel.
    int AddParts(TBitmap& ABitmap, const std::function<uint32_t(uint32_t)>& APixel);

    std::unique_ptr<TImpl> FImpl;
    int FWidth = 16;
    int FHeight = 16;
    int FDragIndex = -1;
    TPoint FDragHotSpot;
};
