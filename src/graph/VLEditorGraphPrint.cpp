#include <algorithm>

#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/Win32.h"

namespace {
// Graph pixels print at 96 per inch; continuation pages overlap their neighbours by a margin.
constexpr int32_t GraphDPI = 96;
constexpr int32_t ContinuationMargin = 40;
// A paint that finds new extents paints nothing: a page is drawn again, a few times at most.
constexpr int32_t PageDrawAttempts = 3;

struct TPrintJob {
    TPrinter* Printer;
    ~TPrintJob() {
        try {
            if (Printer->GetPrinting()) Printer->EndDoc();
        } catch (...) {
        }
    }
};
// The graph pixels the first page holds.
TSize FullPage(TPrinter* APrinter) {
    const int32_t DPIX = std::max(1, GetDeviceCaps(APrinter->GetHandle(), LOGPIXELSX));
    const int32_t DPIY = std::max(1, GetDeviceCaps(APrinter->GetHandle(), LOGPIXELSY));
    return {APrinter->GetPageWidth() * GraphDPI / DPIX, APrinter->GetPageHeight() * GraphDPI / DPIY};
}

// Pages along one side: the first holds AFull pixels, each further one AFull less the margin.
int64_t PagesAlong(int32_t ASize, int32_t AFull) {
    if (ASize <= 0) return 0;
    if (ASize <= AFull) return 1;
    const int64_t Step = AFull - ContinuationMargin;
    return 1 + (ASize - AFull + Step - 1) / Step;
}
}  // namespace

int64_t TVLEGraph::GetPrintPageCount() {
    if (FWeNeedCalculateDrawingRect) DoCalculateDrawingRect();
    const TSize Full = FullPage(::Printer());
    if (Full.cx <= ContinuationMargin || Full.cy <= ContinuationMargin) return 0;
    const TSize DrawingSize = GetDrawingSize();
    return PagesAlong(DrawingSize.cx, Full.cx) * PagesAlong(DrawingSize.cy, Full.cy);
}

void TVLEGraph::Print(bool SomePages, int32_t FromPage, int32_t ToPage) {
    // Settled before paging, so that no page paints nothing and no later page shifts.
    if (FNeedsModifi) {
        FNeedsModifi = false;
        GraphModified();
    }
    if (FWeNeedCalculateDrawingRect) DoCalculateDrawingRect();
    InitColors();
    TPrinter* Printer = ::Printer();
    Printer->SetTitle(ModuleName);
    Printer->BeginDoc();
    TPrintJob Job{Printer};
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pf32bit);

    const int32_t PageWidth = Printer->GetPageWidth();
    const int32_t PageHeight = Printer->GetPageHeight();
    const int32_t DPIX = std::max(1, GetDeviceCaps(Printer->GetHandle(), LOGPIXELSX));
    const int32_t DPIY = std::max(1, GetDeviceCaps(Printer->GetHandle(), LOGPIXELSY));
    const TSize Full = FullPage(Printer);
    // The margin in printer pixels, so that continuation pages print at the scale of the first.
    const TSize Margin{ContinuationMargin * DPIX / GraphDPI, ContinuationMargin * DPIY / GraphDPI};
    if (Full.cx <= ContinuationMargin || Full.cy <= ContinuationMargin) return;

    const TSize DrawingSize = GetDrawingSize();
    int32_t PageNumber = 0;
    bool AnyPrinted = false;
    bool Finished = false;
    int32_t YOff = 0;
    for (int32_t Row = 0; !Finished && -YOff < DrawingSize.cy; ++Row) {
        const int32_t Height = Row == 0 ? Full.cy : Full.cy - ContinuationMargin;
        const int32_t Top = Row == 0 ? 0 : Margin.cy;
        int32_t XOff = 0;
        for (int32_t Column = 0; - XOff < DrawingSize.cx; ++Column) {
            const int32_t Width = Column == 0 ? Full.cx : Full.cx - ContinuationMargin;
            const int32_t Left = Column == 0 ? 0 : Margin.cx;
            ++PageNumber;
            const bool Wanted = !SomePages || (PageNumber >= FromPage && PageNumber <= ToPage);
            if (SomePages && PageNumber > ToPage) Finished = true;
            if (Wanted) {
                if (AnyPrinted) Printer->NewPage();
                AnyPrinted = true;
                Bitmap.SetSize(Width, Height);
                {
                    TWPXGraphicsHelper Helper(Bitmap.GetCanvas());
                    WPXGraphics& Graphics = Helper.GetGraphics();
                    const TRect Rect{-XOff, -YOff, Width - XOff, Height - YOff};
                    for (int32_t Attempt = 0; Attempt < PageDrawAttempts; ++Attempt) {
                        Graphics.SetTransform({});
                        Graphics.Clear(0xFFFFFFFF);
                        Graphics.TranslateTransform(static_cast<float>(XOff), static_cast<float>(YOff));
                        if (Draw(Graphics, Rect, false, true, true, false)) break;
                    }
                }
                StretchDIBits(Printer->GetHandle(), Left, Top, PageWidth - Left, PageHeight - Top, 0, 0,
                              Width, Height, &Bitmap);
            }
            XOff -= Width;
        }
        YOff -= Height;
    }
    Printer->EndDoc();
}
