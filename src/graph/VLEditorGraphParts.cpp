#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Classes.h"

void TVLEBasicProxi::DrawShadow(WPXGraphics& AGraphics, const TRect& ADrawRect, const TPoint& AOffset) {
    const TSize Size = GetSize();
    const TPoint Position = GetPosition();
    WPXBitmap Shadow(Size.cx + 40, Size.cy + 40);
    {
        std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Shadow);
        Graphics->TranslateTransform(static_cast<float>(20 - Position.X),
                                     static_cast<float>(20 - Position.Y));
        Draw(*Graphics, true, ADrawRect, vledsSelected, false);
    }
    AGraphics.DrawImage(Shadow, static_cast<float>(Position.X + AOffset.X - 20),
                        static_cast<float>(Position.Y + AOffset.Y - 20), 0.3f);
}
