#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"

namespace {
WPXPen BandPen(TAlphaColor AColor, float AWidth, std::vector<float> ABands) {
    WPXPen Pen(AColor, AWidth);
    if (!ABands.empty()) Pen.SetCompoundArray(std::move(ABands));
    return Pen;
}

// A band that would connect: red edges, a black core and a yellow centre; one that would not:
// black with a red centre. All at alpha 140.
struct TBandPens {
    std::vector<WPXPen> CanConnect{BandPen(0x8CFF0000, 7, {0, 0.1f, 0.9f, 1}),
                                   BandPen(0x8C000000, 5, {0, 0.3f, 0.6f, 1}), BandPen(0x8CFFFF00, 4, {})};
    std::vector<WPXPen> CannotConnect{BandPen(0x8C000000, 3, {0, 0.3f, 0.6f, 1}), BandPen(0x8CFF0000, 2, {})};
};

const TBandPens& BandPens() {
    static const TBandPens Pens;
    return Pens;
}
}  // namespace

void TVLEGraph::DrawConnectBands(WPXGraphics& AGraphics, const TPoint& AMouse) {
    // Over a pin-list side the dragged points pair in order with the group's pins that accept
    // them, as the release will connect them.
    TVLEPinPointList* Candidates = nullptr;
    bool OverButton = false;
    if (auto* Side = dynamic_cast<TVLEPinListProxySide*>(FHighlightedElement)) {
        Candidates = Side->FPinList->GetAllPins();
        OverButton = PinListResizeButtonContains(Side, AMouse);
    }
    TVLEPinProxyPoint* Main = FConnectingPoints->GetMainPoint();
    const int32_t MainY = Main->GetAbsoluteY();
    const bool Left = Main->IsLeftSide();
    int32_t K = 0;
    for (TVLEPinProxyPoint* P : FConnectingPoints->Items()) {
        const int32_t Dy = P->GetAbsoluteY() - MainY;
        const TPoint Target{AMouse.X, AMouse.Y + Dy};
        WPXGraphicsPath Path;
        MakeLinkCurvePath(P->GetAbsoluteX(), P->GetAbsoluteY(), Target.X, Target.Y, Left, Path);
        bool CanConnect = false;
        if (Candidates != nullptr) {
            CanConnect = OverButton;
            while (!CanConnect && K < Candidates->GetCount())
                CanConnect = P->CanConnectTo(Candidates->GetItem(K++), true);
        } else if (TVLEPinProxyPoint* Under = PinHitTest(Target)) {
            CanConnect = P->CanConnectTo(Under, true);
        }
        for (const WPXPen& Pen : CanConnect ? BandPens().CanConnect : BandPens().CannotConnect)
            AGraphics.DrawPath(Pen, Path);
    }
}
