/*
 * Checks what a link does with a path once it is found: the route it builds, the area it reports
 * to the graph, where it can be hit and how it is coloured. Corner points are handed straight to
 * DoPathFound, so the results don't depend on the path finder. Drawing goes to a recording
 * graphics object, from which pen colours and widths are read back. Hit testing relies on the
 * width of the drawn link, so a paint comes before it.
 */
#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/framework/dsn/VLDesignTypes.h"
#include "platform/pictal/PictalGraphics.h"
#include "routing/VLEPathFinderTypes.h"

namespace {

using K = TPointKind;

// A stream type with a stored look: colour 102030, thickness 1.5.
const TGUID StyledStream{0x5E1F0001, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x07}};

// Adds a registered stream type with a stored look to the pins fixture, along with helpers that
// feed a route to a link and read back its strokes.
class TLinkRoutes : public TVLEPinsFixture {
protected:
    void SetUp() override {
        TVLEPinsFixture::SetUp();
        // SetUp runs before each test, but a local static is initialised once, so the type is
        // registered a single time per process.
        static const bool Registered = [] {
            VLRegisterStreamType(StyledStream, "Styled");
            VLRegisterStreamThicknessColor(StyledStream, RGB(0x10, 0x20, 0x30), 1.5f);
            return true;
        }();
        (void)Registered;
    }

    // Plays the path finder's part. Each point is given the same direction, even where the route
    // turns down.
    static void Deliver(TVLELink* ALink, const std::vector<TPoint>& APoints) {
        TGPoints Points;
        for (const TPoint& P : APoints)
            Points.Add(new TPFPoint(P.X, P.Y, dRight));
        ALink->DoPathFound(Points);
    }

    // The two strokes of one paint: (outline colour, width), (inner colour, width).
    static std::vector<std::pair<TAlphaColor, float>> Strokes(TVLELink* ALink) {
        TWPXRecordingGraphics Graphics;
        // A link without a path draws nothing, so callers have to give it one first or they get an
        // empty result.
        ALink->Draw(Graphics, TVLEDrawStarte{});
        std::vector<std::pair<TAlphaColor, float>> Result;
        for (const TWPXGraphicsCall& Call : Graphics.GetCalls())
            Result.emplace_back(Call.Pen.GetColor(), Call.Pen.GetWidth());
        return Result;
    }
};

TEST_F(TLinkRoutes, AFoundPathBecomesTheRoundedRouteAndWidensTheLinkBounds) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    ASSERT_TRUE(Source->Connect(Sink));
    TVLELink* Link = LinkOf(Source, Sink);
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    const int32_t Requests = Surface.RequestCount;
    // The route turns once, at (300, 80), so it becomes two straight runs with an arc between
    // them. The far edge of the graph's bounds is 300 + 16 - 64 = 252 by 200 + 16 - 64 = 152. The
    // near edge stays at 0, although 100 - 16 - 64 would give 20.
    Deliver(Link, {{100, 80}, {300, 80}, {300, 200}});
    const TVLELink::TPathState State = Link->GetPathState();
    EXPECT_TRUE(State.PathUpdated);
    ASSERT_EQ(State.Path.GetCalls().size(), 3u);
    EXPECT_EQ(State.Path.GetCalls()[1].Op, WPXGraphicsPath::TOp::Arc);
    EXPECT_EQ(State.BoundingRect, State.Path.GetBounds());
    EXPECT_EQ(State.BoundingRect.X, 100);
    // Each point widened by 16, relative to the zones' corner (64, 64).
    EXPECT_EQ(Graph->FLinksBoundingRect, (TRect{0, 0, 252, 152}));
    EXPECT_GT(Surface.RequestCount, Requests);
    // A new pass starts from the routed path, drawn faint until the next route.
    Link->ResetPath();
    EXPECT_EQ(Link->GetPath(), State.Path);
    EXPECT_FALSE(Link->GetPathState().PathUpdated);
}

TEST_F(TLinkRoutes, OnlyRoutedPathsAreHitWithinTheDrawnWidth) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    ASSERT_TRUE(Source->Connect(Sink));
    TVLELink* Link = LinkOf(Source, Sink);
    // The provisional curve starts at the source's centre, (64, 72), so the next check asks for a
    // point that lies on it and still gets no hit.
    Link->ResetPath();
    EXPECT_EQ(Graph->LinkHitTest({64, 72}), nullptr);  // provisional
    Deliver(Link, {{100, 80}, {300, 80}});
    Strokes(Link);  // the outline is 3 wide: the hit test takes 5
    EXPECT_EQ(Graph->LinkHitTest({200, 80}), Link);
    // A width of 5 reaches 2.5 to either side of the line: 2 off is a hit, 4 off is not. The last
    // point lies on the line's height but 20 past its end.
    EXPECT_EQ(Graph->LinkHitTest({200, 82}), Link);
    EXPECT_EQ(Graph->LinkHitTest({200, 84}), nullptr);
    EXPECT_EQ(Graph->LinkHitTest({320, 80}), nullptr);
}

TEST_F(TLinkRoutes, TheStreamLookAndWhereTheUserPointsColourTheLink) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source, StyledStream);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink, StyledStream);
    TVLEPinProxyPoint* Plain = MakePoint(K::Source);
    TVLEPinProxyPoint* PlainSink = MakePoint(K::Sink);
    TVLEPinProxyPoint* Stranger = MakePoint(K::Sink);
    ASSERT_TRUE(Source->Connect(Sink));
    ASSERT_TRUE(Plain->Connect(PlainSink));
    TVLELink* Styled = LinkOf(Source, Sink);
    TVLELink* Unstyled = LinkOf(Plain, PlainSink);
    Deliver(Styled, {{100, 80}, {300, 80}});
    Deliver(Unstyled, {{100, 180}, {300, 180}});
    using TStrokes = std::vector<std::pair<TAlphaColor, float>>;
    // Without a stored look the link gets a black outline of 3 around a grey core of 2.
    EXPECT_EQ(Strokes(Unstyled), (TStrokes{{0xFF000000, 3}, {0xFF808080, 2}}));
    struct TCase {
        const char* Name;
        TVLEObject* Hovered;
        TVLEPinProxyPoint* Dragged;
        TStrokes Expected;
    };
    // The stored thickness of 1.5 gives a core of 3 and an outline of 4, or 5 when highlighted.
    // Red marks the hovered link and blue a link whose end is hovered or dragged over it; blue
    // wins when both apply. A pin that is not an end changes nothing by itself.
    const TCase Cases[] = {
        {"plain", nullptr, nullptr, {{0xFF000000, 4}, {0xFF102030, 3}}},
        {"end hovered", Sink, nullptr, {{0xFF0000FF, 5}, {0xFF102030, 3}}},
        {"other pin hovered", Stranger, nullptr, {{0xFF000000, 4}, {0xFF102030, 3}}},
        {"link hovered", Styled, nullptr, {{0xFFFF0000, 5}, {0xFF102030, 3}}},
        {"end dragged over the link", Styled, Source, {{0xFF0000FF, 5}, {0xFF102030, 3}}},
        {"other pin dragged over the link", Styled, Stranger, {{0xFFFF0000, 5}, {0xFF102030, 3}}},
        {"other pin dragged", nullptr, Stranger, {{0xFF000000, 4}, {0xFF102030, 3}}},
    };
    for (const TCase& Case : Cases) {
        Graph->FHighlightedComponent = Case.Hovered;
        // Without this, the point dragged in one row would still be the main point in the next.
        Graph->FConnectingPoints->Clear();
        if (Case.Dragged != nullptr) Graph->FConnectingPoints->Add(Case.Dragged);
        EXPECT_EQ(Strokes(Styled), Case.Expected) << Case.Name;
        // The link reports the outline's width, not the core's.
        EXPECT_EQ(Styled->GetWidth(), Case.Expected[0].second) << Case.Name;
    }
}

}  // namespace
