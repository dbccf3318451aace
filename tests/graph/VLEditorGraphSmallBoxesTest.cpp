/*
 * Checks the small boxes that stand for dispatchers and for pins of other modules: geometry, hit
 * area, drawing, names, sizing and reloading. Boxes are made on the fixture's one Graph and placed
 * with SetCalcPosition, then measured through TestCalculateSize or drawn into a
 * TWPXRecordingGraphics whose recorded calls are compared. The later tests rename, free or close
 * what a label stands for and look at what is left in the graph's lists of labels and pins.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/Graphics.h"

namespace {

using TSmallBoxes = TVLEPinsFixture;

// Gives the earliest recorded call of the kind, or null when there is none. The pointer leads into
// the recorder's own list, so it is to be used before that recorder goes away or is drawn into
// again.
const TWPXGraphicsCall* FirstCall(const TWPXRecordingGraphics& AGraphics, TWPXGraphicsOp AOp) {
    for (const TWPXGraphicsCall& Call : AGraphics.GetCalls())
        if (Call.Op == AOp) return &Call;
    return nullptr;
}

// A point owned by another class of box gives null here, not a wrongly typed pointer. APoint
// itself must not be null.
TVLEDispatcherProxi* DispatcherBoxOf(TVLEPinProxyPoint* APoint) {
    return dynamic_cast<TVLEDispatcherProxi*>(APoint->GetOwner());
}

TEST_F(TSmallBoxes, ADispatcherBoxIsACircleHitInsideItsSquare) {
    TVLEDispatcherProxi* Box = DispatcherBoxOf(MakePoint(TPointKind::Dispatcher));
    ASSERT_NE(Box, nullptr);
    Box->SetCalcPosition({100, 200});
    EXPECT_EQ(Box->GetName(), "C1");
    EXPECT_EQ(Box->GetDispatcherPin()->GetRelativePosition(), (TPoint{16, 16}));
    EXPECT_EQ(Box->GetSize(), (TSize{21, 21}));
    EXPECT_EQ(Box->GetOffset(), (TPoint{5, 5}));
    // With the box at 100,200 and the offset 5, the square starts at 105,205 and ends 22 further
    // on, at 127,227. Both borders lie outside, so x hits from 106 to 126. The first two cases are
    // corners of that square, which count as hits although the drawn circle does not reach them.
    const struct {
        TPoint At;
        bool Hit;
    } Cases[] = {{{106, 206}, true},  {{126, 226}, true},  {{105, 210}, false},
                 {{110, 205}, false}, {{127, 210}, false}, {{110, 227}, false}};
    for (const auto& Case : Cases)
        EXPECT_EQ(Box->HitTest(Case.At), Case.Hit) << Case.At.X << "," << Case.At.Y;
}

TEST_F(TSmallBoxes, ADispatcherBoxClaimsRoomForItsNameAndIsDrawnOnlyNearThePaintedArea) {
    // The fixture's list keeps the dispatcher alive; the graph is only handed the raw pointer.
    Dispatchers.push_back(NewDispatcher("A rather long dispatcher name"));
    auto* Box = DispatcherBoxOf(Graph->GetPinPointFromObject(Dispatchers.back().get()));
    Box->SetCalcPosition({100, 100});
    Box->TestCalculateSize();
    TCanvas* Canvas = Graph->FSizeRecalculateBitmap->GetCanvas();
    // The name is measured on the canvas of the graph's own bitmap, as another canvas could give
    // another text width.
    EXPECT_EQ(Box->GetOutsideWidth(), Canvas->TextWidth(Box->GetName()) + 10);
    EXPECT_EQ(Box->GetOutsideHeight(), 21);

    TWPXRecordingGraphics Graphics;
    Box->Draw(Graphics, true, {0, 0, 90, 90}, {}, true);  // ends 10 pixels short of the box
    EXPECT_TRUE(Graphics.GetCalls().empty());
    // One pixel more on both axes is enough: the box at 100 is drawn once the painted area reaches
    // past 90.
    Box->Draw(Graphics, true, {0, 0, 91, 91}, {}, true);
    const TWPXGraphicsCall* Circle = FirstCall(Graphics, TWPXGraphicsOp::Ellipse);
    ASSERT_NE(Circle, nullptr);
    EXPECT_EQ(Circle->Args, (std::vector<float>{5, 5, 22, 22}));
    // The ellipse is given in the box's own coordinates; the position comes in through the
    // transform alone.
    EXPECT_EQ(Circle->Transform.DX, 100);
    // Draw has to put the transform back, or whatever is drawn next with the same graphics would
    // be displaced by 100.
    EXPECT_EQ(Graphics.GetTransform(), TWPXMatrix());
}

TEST_F(TSmallBoxes, ARenamedDispatcherIsSavedAndFoundUnderItsNewName) {
    TVLEPinProxyPoint* Point = MakePoint(TPointKind::Dispatcher);
    TVLEDispatcherProxi* Box = DispatcherBoxOf(Point);
    Box->SetCalcPosition({320, 96});
    // The rename comes before the capture, so the tree holds the new name and loading must find
    // the box by it. The move to 0,0 then makes sure that the position checked at the end comes
    // from the tree.
    Dispatchers.back()->SetDispatcherName("Mode");
    const IPtr<IVLEStorageItem> Saved = Graph->GetStorage();
    Box->SetCalcPosition({0, 0});
    Graph->LoadFromStorage(Saved);
    EXPECT_EQ(Box->GetSaveName(), "Mode");
    EXPECT_EQ(Box->GetPosition(), (TPoint{320, 96}));
}

// A label for a pin of another module; names are "Outside.<component>.<pin>".
struct TLabelCase {
    TVLPinType Kind;
    const char* PointClass;
    // False for a source alone; a state pin counts as an input as well.
    bool Input;
    // A tag has one slanted end of 16 pixels, a state's hexagon has two, hence 32.
    int32_t Extra;  // beyond the caption's 16-pixel steps
};

TEST_F(TSmallBoxes, ALabelTakesTheKindOfItsRemotePinAndItsSizeFromTheCaption) {
    const TLabelCase Cases[] = {{ptSource, "SOURCE", false, 16},
                                {ptSink, "SINK", true, 16},
                                {ptMultiSink, "MULTISINK", true, 16},
                                {ptState, "STATE", true, 32}};
    for (const TLabelCase& Case : Cases) {
        SCOPED_TRACE(Case.PointClass);
        TVLBasicPin* Pin =
            AddPin(NewOutsideComponent("Gen" + std::string(Case.PointClass)), "Sub.Pin", Case.Kind);
        auto* Label = Make<TVLEProxiLabel>(Pin);
        EXPECT_EQ(Label->PinTypeName(), Case.PointClass);
        EXPECT_EQ(Label->GetIsInput(), Case.Input);
        EXPECT_EQ(Label->GetName(), "Outside.Gen" + std::string(Case.PointClass) + ".Sub.Pin");
        EXPECT_EQ(Label->GetRemotePin()->FDisplayName, "Sub.Pin");
        EXPECT_EQ(Label->GetRemotePin()->GetPin(), Pin);
        // A new label has no valid size yet, so TestCalculateSize must run before the width is
        // read.
        EXPECT_FALSE(Label->GetSizeValid());
        Label->TestCalculateSize();
        float Text = 0;
        {
            TWPXGraphicsHelper Helper(Graph->FSizeRecalculateBitmap->GetCanvas());
            Text = Helper.GetGraphics().MeasureString(Label->GetName(), Graph->FFilterCaptionFont).Width;
        }
        const TSize Size = Label->GetSize();
        EXPECT_EQ(Size.cy, 32);
        EXPECT_EQ((Size.cx - Case.Extra) % 16, 0);
        // The caption part is the next multiple of 16 strictly above the rounded text width. A
        // text of 100 gives 112, so a tag is 128 wide and a state label 144; a text of exactly 96
        // also gives 112, not 96.
        EXPECT_GT(Size.cx - Case.Extra, std::nearbyint(Text));
        EXPECT_LE(Size.cx - Case.Extra, std::nearbyint(Text) + 16);
        // The point sits halfway down the 32 pixels, on the left edge for an input and on the
        // right edge for an output.
        EXPECT_EQ(Label->GetRemotePin()->GetRelativePosition(), (TPoint{Case.Input ? 0 : Size.cx, 16}));
    }
}

TEST_F(TSmallBoxes, ALabelDrawsATagOrAHexagonWithItsCaption) {
    TVLBasicPin* Out = AddPin(NewOutsideComponent("Gen"), "Out", ptSource);
    TVLBasicPin* State = AddPin(NewOutsideComponent("Hub"), "State", ptState);
    auto* Tag = Make<TVLEProxiLabel>(Out);
    auto* Hexagon = Make<TVLEProxiLabel>(State);
    Graph->FFilterDrawingItems[0].Body.Pen = WPXPen(0xFF000000);
    Tag->SetCalcPosition({64, 64});
    for (auto* Label : {Tag, Hexagon}) {
        TWPXRecordingGraphics Graphics;
        Label->Draw(Graphics, true, {0, 0, 1, 1}, {}, true);  // drawn wherever it lies
        const TWPXGraphicsCall* Shape = FirstCall(Graphics, TWPXGraphicsOp::Polygon);
        const TWPXGraphicsCall* Caption = FirstCall(Graphics, TWPXGraphicsOp::DrawString);
        ASSERT_NE(Shape, nullptr);
        ASSERT_NE(Caption, nullptr);
        // Read after Draw, so it is the width that the recorded polygon was built from.
        const int32_t W = Label->GetSize().cx;
        if (Label == Tag) {
            // For a width of 128 the body ends at 112 and the tip is at 128,16, which is just
            // where a source label has its pin point.
            EXPECT_EQ(Shape->Points,
                      (std::vector<TPoint>{{0, 5}, {W - 16, 5}, {W, 16}, {W - 16, 27}, {0, 27}}));
            EXPECT_EQ(Caption->Args[0], 2);
            EXPECT_EQ(Shape->Transform.DX, 64);
        } else {
            // The left tip at 0,16 is the pin point of a state label, and the caption starts
            // further right than in a tag to clear the slant.
            EXPECT_EQ(Shape->Points,
                      (std::vector<TPoint>{{16, 5}, {W - 16, 5}, {W, 16}, {W - 16, 27}, {16, 27}, {0, 16}}));
            EXPECT_EQ(Caption->Args[0], 17);
        }
        EXPECT_EQ(Caption->Args[1], 7);
        EXPECT_EQ(Caption->Text, Label->GetName());
        EXPECT_EQ(Shape->Pen.GetDashStyle(), DashStyleSolid);
    }
    // A remote pin without owner is drawn dashed.
    auto Loose = VLCreatePin(ptSink, VLTestAudio);
    auto* Ownerless = Make<TVLEProxiLabel>(Loose.get());
    TWPXRecordingGraphics Graphics;
    Ownerless->Draw(Graphics, true, {}, {}, true);
    EXPECT_EQ(FirstCall(Graphics, TWPXGraphicsOp::Polygon)->Pen.GetDashStyle(), DashStyleDash);
    // The label goes first because Loose ends with this test body, earlier than the fixture's
    // graph, and the label would otherwise outlive its pin.
    Free(Ownerless);
}

TEST_F(TSmallBoxes, ALabelMadeFromAStoredNameHasAPointWithoutPin) {
    // A type text that is none of the four known ones falls back to STATE, and with it to an
    // input.
    const struct {
        const char* Type;
        const char* Read;
    } Cases[] = {{"SINK", "SINK"},
                 {"MULTISINK", "MULTISINK"},
                 {"SOURCE", "SOURCE"},
                 {"STATE", "STATE"},
                 {"anything", "STATE"}};
    for (const auto& Case : Cases) {
        auto* Label = Make<TVLEProxiLabel>("Remote.Gen.Out", "Gen.Out", Case.Type);
        EXPECT_EQ(Label->PinTypeName(), Case.Read) << Case.Type;
        EXPECT_EQ(Label->GetIsInput(), std::string(Case.Read) != "SOURCE") << Case.Type;
        EXPECT_EQ(Label->GetRemotePin()->GetPin(), nullptr);
        // The caption is the second argument; the longer first one does not show up in it.
        EXPECT_EQ(Label->GetName(), "Gen.Out");
    }
}

TEST_F(TSmallBoxes, ALabelFollowsItsRemotePinAndGoesWithIt) {
    TVLTestComponent* Gen = NewOutsideComponent("Gen");
    TVLBasicPin* Out = AddPin(Gen, "Out", ptSource);
    auto* Label = Make<TVLEProxiLabel>(Out);
    Label->TestCalculateSize();
    const int32_t Narrow = Label->GetSize().cx;
    // Nothing is called on the label: the rename alone has to reach it, replace the display name
    // and invalidate the size measured before.
    VLRenamePin(Out, "AMuchLongerNameForTheOutput");
    EXPECT_EQ(Label->GetRemotePin()->FDisplayName, "AMuchLongerNameForTheOutput");
    EXPECT_FALSE(Label->GetSizeValid());
    Label->TestCalculateSize();
    EXPECT_GT(Label->GetSize().cx, Narrow);
    // Another pin's notices are not the label's.
    EXPECT_FALSE(Label->PinChanged(AddPin(Gen, "Other", ptSource)));
    // Counted after the pin "Other" was added, so the drop by one below is the label's own point.
    const int32_t Points = Graph->MainAllPins->GetCount();
    Free(Gen);
    EXPECT_EQ(Graph->FProxiesList->GetCountLabels(), 0);
    EXPECT_EQ(Graph->MainAllPins->GetCount(), Points - 1);
}

TEST_F(TSmallBoxes, ALabelOfAClosingModuleKeepsItsPlaceAndName) {
    auto Remote = std::make_unique<TVLTestModule>("Remote");
    TVLBasicPin* Out = AddPin(::NewComponent(Remote->GetRoot(), "Gen"), "Out", ptSource);
    auto* Label = Make<TVLEProxiLabel>(Out);
    Label->SetCalcPosition({96, 32});
    // Unlike the freeing of a single component, the closing of the whole module leaves the label
    // in place with a null pin. The module is held by a local pointer so that it can be closed in
    // the middle of the test.
    Remote.reset();
    ASSERT_EQ(Graph->FProxiesList->GetCountLabels(), 1);
    EXPECT_EQ(Label->GetRemotePin()->GetPin(), nullptr);
    // Its point no longer stands for the freed pin.
    EXPECT_EQ(Graph->MainAllPins->Find(Out), nullptr);
    EXPECT_EQ(Graph->MainSourcePins->Find(Out), nullptr);
    EXPECT_EQ(Label->GetName(), "Remote.Gen.Out");
    EXPECT_EQ(Label->GetSaveName(), "Remote.Gen.Out");
    EXPECT_EQ(Label->GetPosition(), (TPoint{96, 32}));
}

}  // namespace
