#pragma once

#include <memory>

#include "platform/pictal/PictalBitmap.h"
#include "platform/rtl/Object.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"

// The drag object with which a component class is dragged onto the diagram: it carries the class
// that a drop creates and a drag image made from a bitmap (a palette icon, say), at most 255
// pixels a side and at least 1. Made by the drag source; freed by the platform when the drag ends.
class TVLEDragComponent : public TDragControlObjectEx {
public:
    // Raises Exception for a null bitmap.
    TVLEDragComponent(TControl* AControl, TClass AClass, const WPXBitmap& ABitmap);
    ~TVLEDragComponent() override;

    TDragImageList* GetDragImages() override { return FDragImage.get(); }

    // The component class a drop creates.
    const TClass FClass;

private:
    std::unique_ptr<TImageList, TFreeDeleter> FDragImage;
};
