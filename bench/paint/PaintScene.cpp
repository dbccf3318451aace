/*
 * Builds one diagram of 300 boxes and 500 links on a grid, routes it, and shares it among the
 * paint benchmarks. The constructor makes boxes, pins and links and then paints repeatedly,
 * because painting is what sets the routing going. The shared diagram is made at first request and
 * lives until it is freed explicitly.
 */
#include "PaintScene.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/pictal/PictalGraphics.h"

namespace {

constexpr int32_t Columns = 20;
constexpr int32_t Rows = 15;
constexpr int32_t LinkCount = 500;
constexpr TSize BoxSize{128, 96};

// A box drawn as a component box is: body, caption bar with its name, and its pins.
class TBenchBox : public TVLETestBox {
public:
    TBenchBox(TVLEGraph* AContainer, const std::string& AName) : TVLETestBox(AContainer, AName, BoxSize) {}

    void Draw(WPXGraphics& AGraphics, bool AIncludeText, const TRect& ADrawRect, TVLEDrawStarte ADrawState,
              bool AMainView) override {
        const TVLEFilterDrawingItems& Items = FGraph->FFilterDrawingItems[DrawStateIndex(ADrawState)];
        const TPoint P = GetPosition();
        // Boxes out of view are passed over with the margin the component boxes leave.
        if (!TRect{P.X - 10, P.Y - 10, P.X + FSize.cx + 10, P.Y + FSize.cy + 10}.IntersectsWith(ADrawRect))
            return;
        // From here the origin is the box's top left corner, and body, caption, name and pins are
        // all drawn under this translation.
        TWPXTransformSaver Saver(AGraphics);
        AGraphics.TranslateTransform(static_cast<float>(P.X), static_cast<float>(P.Y));
        AGraphics.RoundRectangle(Items.Body.Pen, Items.Body.Brush, 0, 0, static_cast<float>(FSize.cx),
                                 static_cast<float>(FSize.cy), 5, 5);
        WPXGraphicsPath Caption;
        MakeTopRoundedPath({0, 0, FSize.cx, FSize.cy}, Caption, 5, 22);
        AGraphics.FillPath(Items.Caption.Brush, Caption);
        AGraphics.DrawPath(Items.Caption.Pen, Caption);
        AGraphics.DrawString(GetName(), FGraph->FFilterCaptionFont, Items.CaptionBrush, 4, 4);
        for (TVLEPinProxyPoint* Pin : GetAllPins()->Items())
            Pin->Draw(AGraphics, AIncludeText, ADrawRect, ADrawState, AMainView);
    }
};

}  // namespace

TRoutedDiagram::TRoutedDiagram()
    : FModule("Bench"), FDesigner(TVLERecordingDesigner::Create(FModule.GetRoot())) {
    FGraph =
        std::make_unique<TVLEGraph>("/bench/Paint.pas", IPtr<IVLEDesignerInterface>(FDesigner), &FImages);
    std::vector<TVLEPinProxyPoint*> Inputs, Outputs;
    for (int32_t C = 0; C < Columns; ++C) {
        for (int32_t R = 0; R < Rows; ++R) {
            auto* Box = New<TBenchBox>(FGraph.get(), "Box");
            // Boxes of 128 by 96 at steps of 256 and 160 leave gaps of 128 across and 64 down for
            // the links.
            Box->SetCalcPosition({64 + C * 256, 64 + R * 160});
            for (int32_t I = 0; I < 2; ++I) {
                auto* In = New<TVLETestPinPoint>(Box, "In" + std::to_string(I), 1, true);
                In->SetRelativePosition({0, 40 + 32 * I});
                auto* Out = New<TVLETestPinPoint>(Box, "Out" + std::to_string(I), 0, true);
                Out->SetRelativePosition({BoxSize.cx, 40 + 32 * I});
                Inputs.push_back(In);
                Outputs.push_back(Out);
            }
        }
    }
    // Link k leaves a box of the first 19 columns for a box of the next column, a few rows away.
    const int32_t Sources = (Columns - 1) * Rows;
    for (int32_t K = 0; K < LinkCount; ++K) {
        const int32_t From = K % Sources;
        const int32_t Column = From / Rows;
        // Link 300 has From 15, so column 1, row 0; its row becomes (0 + 1 + 4) % 15 = 5 and To is
        // 35. It joins output 30 to input 71. The second pass over the 285 sources takes the other
        // output and the other input of each box, so no two links share a pin.
        const int32_t Row = (From % Rows + 1 + K / Sources * 4) % Rows;
        const int32_t To = (Column + 1) * Rows + Row;
        New<TVLELink>(Outputs[size_t(2 * From + K % 2)], Inputs[size_t(2 * To + K / Sources % 2)]);
    }
    RouteEverything();
}

TRoutedDiagram::~TRoutedDiagram() {
    // The graph goes first, while the module, designer and images it was built on still exist.
    FGraph.reset();
}

int32_t TRoutedDiagram::RoutedLinks() {
    int32_t Result = 0;
    for (int32_t I = 0; I < FGraph->FLinksList->GetCount(); ++I)
        Result += FGraph->FLinksList->GetItem(I)->GetPathState().PathUpdated ? 1 : 0;
    return Result;
}

// Returns early once the links are arranged and the extents are settled. After 20 rounds it
// returns without an error, so RoutedLinks tells how far the routing came.
void TRoutedDiagram::RouteEverything() {
    for (int32_t Round = 0; Round < 20; ++Round) {
        TWPXRecordingGraphics Graphics;
        // Draw answers false when a paint did not go through, so it is repeated before the routing
        // is waited for.
        while (!FGraph->Draw(Graphics, {0, 0, 1, 1}, true, true, false, true)) {
        }
        // The flags below are read only after the routing pass has ended.
        while (FGraph->FInRooting)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (FGraph->FLinksArranged && !FGraph->FWeNeedCalculateDrawingRect) return;
    }
}

namespace {
std::unique_ptr<TRoutedDiagram> GShared;
}  // namespace

TRoutedDiagram& SharedRoutedDiagram() {
    if (!GShared) GShared = std::make_unique<TRoutedDiagram>();
    return *GShared;
}

// Does nothing when no diagram was made; a later request would build a new one.
void FreeSharedRoutedDiagram() {
    GShared.reset();
}
