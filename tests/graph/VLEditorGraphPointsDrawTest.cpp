#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/vcl/TextMetrics.h"

namespace {

using K = TPointKind;

class TPointsDraw : public TVLEPinsFixture {
protected:
    // The shape call of one paint of APoint, without text.
    TWPXGraphicsCall Shape(TVLEPinProxyPoint* APoint) {
        TWPXRecordingGraphics Graphics;
        APoint->Draw(Graphics, false, TRect{}, TVLEDrawStarte{}, true);
        EXPECT_EQ(Graphics.GetCalls().size(), 1u);
        return Graphics.GetCalls().at(0);
    }
    WPXBrush Fill(TVLEPinProxyPoint* APoint) { return Shape(APoint).Brush; }
    float Size(TVLEPinProxyPoint* APoint) { return Shape(APoint).Args.at(2); }
    // The mouse away from every pin.
    void MouseAway() { Graph->FRealMousePos = {5000, 5000}; }

    const TVLEDrawResources& R() { return Graph->FDrawResources; }
};

TEST_F(TPointsDraw, HitTestCoversThePinSizeAroundTheCentre) {
    TVLEPinProxyPoint* Point = MakePoint(K::Sink);  // centre (64, 72)
    struct TCase {
        int32_t X, Y;
        bool Hit;
    };
    const TCase Normal[] = {{61, 72, true}, {67, 72, true}, {60, 72, false}, {68, 72, false},
                            {64, 69, true}, {64, 75, true}, {64, 68, false}, {64, 76, false}};
    for (const TCase& Case : Normal)
        EXPECT_EQ(Point->PointHitTest({Case.X, Case.Y}), Case.Hit) << Case.X << "," << Case.Y;
    EXPECT_EQ(Graph->PinHitTest({67, 75}), Point);
    // Offered to a hovered source, the point grows to 10.
    Graph->FHighlightedComponent = MakePoint(K::Source);
    EXPECT_EQ(Point->GetPinSize(), 10);
    for (const TCase& Case :
         {TCase{59, 72, true}, TCase{69, 72, true}, TCase{58, 72, false}, TCase{70, 72, false}})
        EXPECT_EQ(Point->PointHitTest({Case.X, Case.Y}), Case.Hit) << Case.X;
}

TEST_F(TPointsDraw, AHoveredPinMarksWhatCouldConnectToIt) {
    TVLEPinProxyPoint* Hovered = MakePoint(K::Source);
    TVLEPinProxyPoint* Direct = MakePoint(K::Sink);
    TVLEPinProxyPoint* Converted = MakePoint(K::Sink, VLTestVideo);
    TVLEPinProxyPoint* Never = MakePoint(K::Source);
    Graph->FHighlightedComponent = Hovered;
    EXPECT_EQ(Fill(Hovered), R().FHighlightedPinBrush);
    EXPECT_EQ(Size(Hovered), 6);
    EXPECT_EQ(Fill(Direct), R().FCanConnectDirectPinBrush);
    EXPECT_EQ(Size(Direct), 10);
    // Audio into Video only through a converter.
    EXPECT_EQ(Fill(Converted), R().FCanConnectConverterPinBrush);
    EXPECT_EQ(Size(Converted), 10);
    EXPECT_EQ(Fill(Never), R().FPinBrush);
    EXPECT_EQ(Size(Never), 6);
    // The square sits around the centre, in box coordinates.
    EXPECT_EQ(Shape(Hovered).Args, (std::vector<float>{-3, 5, 6, 6}));
}

TEST_F(TPointsDraw, ConnectedPointsShowTheirLinkToTheDraggedOrHoveredPin) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Fed = MakePoint(K::Sink);
    TVLEPinProxyPoint* Sibling = MakePoint(K::Sink);
    TVLEPinProxyPoint* Converted = MakePoint(K::Sink, VLTestVideo);
    ASSERT_TRUE(Source->Connect(Fed));
    ASSERT_TRUE(Source->Connect(Sibling));
    ASSERT_TRUE(Source->Connect(Converted));
    MouseAway();
    Graph->FConnectingPoints->Add(Source);
    EXPECT_EQ(Fill(Source), R().FOwnedByLinkPinBrush);
    EXPECT_EQ(Fill(Fed), R().FSelectedLinkBrush);
    Graph->FConnectingPoints->Clear();
    // Hovering a sink marks every pin fed by its source.
    Graph->FHighlightedComponent = Fed;
    EXPECT_EQ(Fill(Source), R().FHighlightedByLinkPinBrush);
    EXPECT_EQ(Fill(Sibling), R().FHighlightedByLinkPinBrush);
    // Hovering the converted sink: its source shows the converter colour.
    Graph->FHighlightedComponent = Converted;
    const WPXBrush ThroughConverter = Fill(Source);
    ASSERT_TRUE(ThroughConverter);
    EXPECT_EQ(ThroughConverter.GetData().Color, 0xFF008000u);
    // Hovering a link: its ends.
    Graph->FHighlightedComponent = LinkOf(Source, Fed);
    EXPECT_EQ(Fill(Fed), R().FHighlightedByLinkPinBrush);
    EXPECT_EQ(Size(Fed), 10);
    EXPECT_EQ(Fill(Sibling), R().FPinBrush);
}

TEST_F(TPointsDraw, ADragOffersThePinUnderTheMouseKeepingTheSpacing) {
    TVLEPinProxyPoint* First = MakePoint(K::Source);
    TVLEPinProxyPoint* Second = MakePoint(
        First->GetOwner(), K::Source, AddPin(NewOutsideComponent("Gen"), "Out", ptSource), {0, 24}, "Out");
    TVLEPinProxyPoint* Target = MakePoint(K::Sink);
    TVLEPinProxyPoint* Below = MakePoint(Target->GetOwner(), K::Sink,
                                         AddPin(NewOutsideComponent("Mix"), "In", ptSink), {0, 24}, "In");
    Target->GetOwner()->SetCalcPosition({320, 64});
    Graph->FConnectingPoints->Add(First);
    Graph->FConnectingPoints->Add(Second);
    Graph->SetZoom(2.0f);
    Graph->FRealMousePos = {2 * 320, 2 * 72};
    EXPECT_EQ(Fill(Target), R().FHighlightedPinBrush);
    EXPECT_EQ(Fill(Below), R().FHighlightedPinBrush);
    // A pin that refuses the point under which it lies is no target.
    ASSERT_TRUE(Second->Connect(Below));
    EXPECT_NE(Fill(Below), R().FHighlightedPinBrush);
    EXPECT_EQ(Fill(Target), R().FHighlightedPinBrush);
}

TEST_F(TPointsDraw, AGroupSidePairsTheDraggedPointsWithTheAcceptingPins) {
    // The group's points belong to the box of the group, which frees them.
    auto* Box = Make<TVLEComponent>(NewComponent("Owner"));
    TVLEPinListProxy& Group = *New<TVLEPinListProxy>(Box, "List", nullptr);
    Box->FInnerObjects->FPinLists->Add(&Group);
    std::vector<TVLEPinProxyPoint*> Pins;
    const std::pair<K, TVLPinType> Kinds[] = {
        {K::Source, ptSource}, {K::Sink, ptSink}, {K::Sink, ptSink}, {K::Sink, ptSink}};
    for (const auto& [Kind, PinType] : Kinds) {
        const std::string Name = "G" + std::to_string(Pins.size());
        TVLEPinProxyPoint* Point = MakePoint(Box, Kind, AddPin(NewOutsideComponent(Name), "P", PinType),
                                             {0, 8 + 16 * static_cast<int32_t>(Pins.size())}, Name);
        Group.GetAllPins()->Add(Point);
        Point->SetPinList(&Group);
        Pins.push_back(Point);
    }
    TVLEPinProxyPoint* Outside = MakePoint(K::Source);
    // Hovering the input side: its pins are marked, and what could feed them.
    Graph->FHighlightedElement = Group.FLeftSide.get();
    EXPECT_EQ(Fill(Pins[1]), R().FHighlightedByOwnerPinBrush);
    EXPECT_EQ(Fill(Outside), R().FCanConnectDirectToOwnerPinBrush);
    // Dropping two points there: the first accepting pin takes the first, the next the second.
    MouseAway();
    Graph->FConnectingPoints->Add(Outside);
    Graph->FConnectingPoints->Add(MakePoint(K::Source));
    EXPECT_NE(Fill(Pins[0]), R().FHighlightedPinBrush);
    EXPECT_EQ(Fill(Pins[1]), R().FHighlightedPinBrush);
    EXPECT_EQ(Fill(Pins[2]), R().FHighlightedPinBrush);
    EXPECT_EQ(Fill(Pins[3]), R().FCanConnectDirectPinBrush);
}

TEST_F(TPointsDraw, AGroupPinThatRefusesThePointUnderWhichItLiesTakesTheNextDraggedPoint) {
    // The group's points belong to the box of the group, which frees them.
    auto* Box = Make<TVLEComponent>(NewComponent("Owner"));
    TVLEPinListProxy& Group = *New<TVLEPinListProxy>(Box, "List", nullptr);
    Box->FInnerObjects->FPinLists->Add(&Group);
    Box->SetCalcPosition({320, 64});
    std::vector<TVLEPinProxyPoint*> Pins;
    for (int32_t I = 0; I < 2; ++I) {
        const std::string Name = "G" + std::to_string(I);
        TVLEPinProxyPoint* Point =
            MakePoint(Box, K::Sink, AddPin(NewOutsideComponent(Name), "P", ptSink), {0, 8 + 16 * I}, Name);
        Group.GetAllPins()->Add(Point);
        Point->SetPinList(&Group);
        Pins.push_back(Point);
    }
    TVLEPinProxyPoint* Main = MakePoint(K::Source);
    TVLEPinProxyPoint* Second = MakePoint(K::Source);
    Second->GetOwner()->SetCalcPosition({0, 640});  // its place under the mouse meets no pin
    ASSERT_TRUE(Main->Connect(Pins[1]));
    Graph->FConnectingPoints->Add(Main);
    Graph->FConnectingPoints->Add(Second);
    Graph->FHighlightedElement = Group.FLeftSide.get();
    Graph->FRealMousePos = {320, 64 + 24};               // on G1, which the main point already feeds
    EXPECT_EQ(Fill(Pins[0]), R().FHighlightedPinBrush);  // takes the main point
    EXPECT_EQ(Fill(Pins[1]), R().FHighlightedPinBrush);  // takes the second
}

TEST_F(TPointsDraw, ShapesAndTextsOfTheKinds) {
    TTextMetricsScope Metrics(std::make_shared<TFixedTextMetrics>());
    struct TCase {
        K Kind;
        TWPXGraphicsOp Shape;
        float TextX;  // the dispatcher draws no text
    };
    const TCase Cases[] = {{K::Sink, TWPXGraphicsOp::Rectangle, 4},
                           {K::MultiSink, TWPXGraphicsOp::Rectangle, 4},
                           {K::State, TWPXGraphicsOp::Ellipse, 4},
                           {K::Source, TWPXGraphicsOp::Rectangle, -10},  // "P" is 6 wide
                           {K::Dispatcher, TWPXGraphicsOp::Ellipse, -1}};
    // Outlined and filled in one call.
    Graph->FFilterDrawingItems[0].Body.Pen = WPXPen(0xFF000000);
    for (const TCase& Case : Cases) {
        TVLEPinProxyPoint* Point = MakePoint(Case.Kind);
        TWPXRecordingGraphics Graphics;
        Point->Draw(Graphics, true, TRect{}, TVLEDrawStarte{}, true);
        const auto& Calls = Graphics.GetCalls();
        ASSERT_FALSE(Calls.empty());
        EXPECT_EQ(Calls[0].Op, Case.Shape);
        if (Case.Kind == K::Dispatcher) {
            EXPECT_EQ(Calls.size(), 1u);
            continue;
        }
        ASSERT_EQ(Calls.size(), 2u);
        EXPECT_EQ(Calls[1].Text, "P");
        EXPECT_EQ(Calls[1].Args, (std::vector<float>{Case.TextX, 1}));
    }
}

}  // namespace
