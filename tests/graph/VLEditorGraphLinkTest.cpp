/*
 * Checks a link from construction to destruction: which pin becomes its beginning, the ids and
 * texts it reports, how it lets go of its pins, and the provisional curve it shows before a route
 * exists. Links are made either directly with New or by connecting two pins and looking the link
 * up with LinkOf. A link is known to the graph's list and to both of its pins, so the removal
 * tests look in all three places. Freeing a link also stops routing that is under way.
 */
#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/framework/dsn/VLDesignTypes.h"
#include "platform/pictal/PictalGraphics.h"

namespace {

using K = TPointKind;
using TLinks = TVLEPinsFixture;

TEST_F(TLinks, ASourceEndBeginsTheLinkOtherPairsKeepTheirOrder) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    // The sink is passed first on purpose: the source must still come out as the beginning.
    TVLELink* Link = New<TVLELink>(Sink, Source);
    EXPECT_EQ(Link->GetBeginPoint(), Source);
    EXPECT_EQ(Link->GetEndPoint(), Sink);
    TVLEPinProxyPoint* Dispatcher = MakePoint(K::Dispatcher);
    TVLEPinProxyPoint* State = MakePoint(K::State);
    // Neither of these two is a source, so the order of the arguments stands.
    Link = New<TVLELink>(Dispatcher, State);
    EXPECT_EQ(Link->GetBeginPoint(), Dispatcher);
    EXPECT_EQ(Link->GetEndPoint(), State);
    EXPECT_TRUE(Graph->FLinksList->ContainsLink(Link));
}

TEST_F(TLinks, ConnectionIdsNameTheStream) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink, VLTestVideo);
    TVLEPinProxyPoint* State = MakePoint(K::State);
    TVLEPinProxyPoint* Dispatcher = MakePoint(K::Dispatcher);
    ASSERT_TRUE(Source->Connect(Sink));  // through a converter: the source's type
    ASSERT_TRUE(State->Connect(Dispatcher));
    TVLELink* Stream = LinkOf(Source, Sink);
    // The sink is a video pin, yet both ends name audio, because the link carries the source's
    // type.
    EXPECT_EQ(Stream->GetBeginConnectionID(), VLTestAudio);
    EXPECT_EQ(Stream->GetEndConnectionID(), VLTestAudio);
    EXPECT_EQ(Stream->GetDataType(), "Audio");
    EXPECT_EQ(Stream->GetPanelText(), "Link: " + Stream->GetName() + "(Audio) from " +
                                          Source->GetOwner()->GetName() + ".P to " +
                                          Sink->GetOwner()->GetName() + ".P");
    TVLELink* StateLink = LinkOf(State, Dispatcher);
    // A state link has one fixed id at both ends.
    EXPECT_EQ(StateLink->GetBeginConnectionID(), VLStateConnectionID);
    EXPECT_EQ(StateLink->GetEndConnectionID(), VLStateConnectionID);
    EXPECT_EQ(StateLink->GetFromPanelText(), State->GetOwner()->GetName() + ".P");
    EXPECT_FALSE(Stream->IsTemporaryRemote());
}

TEST_F(TLinks, DisconnectingANonEndLeavesTheLink) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    TVLEPinProxyPoint* Stranger = MakePoint(K::Sink);
    TVLELink* Link = New<TVLELink>(Source, Sink);
    // Neither a foreign pin nor null is an end of this link, so both calls must leave it alone.
    Link->Disconnect(Stranger);
    Link->Disconnect(nullptr);
    ASSERT_TRUE(Graph->FLinksList->ContainsLink(Link));
    // An end lets go: the other end is released too.
    Sink->RemoveLink(Link);
    // Only the list and the pins are asked from here on, since the link is gone.
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    EXPECT_EQ(Source->GetLinksCount(), 0);
    EXPECT_EQ(Sink->GetLinksCount(), 0);
}

TEST_F(TLinks, DestructionCancelsRoutingAndMarksTheLayoutModified) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    struct TCase {
        int32_t Mode;
        bool Updating;
        bool Modified;
    };
    // Columns are mode, updating, modified. Freeing a link marks the layout only in mode 0 and
    // outside an update, but routing is cancelled in each row.
    for (const TCase& Case : {TCase{0, false, true}, TCase{0, true, false}, TCase{2, false, false}}) {
        // Each row needs its own link because the row ends by freeing it. The mode is set after
        // arranging and mode 2 comes last, so links are made and routed in mode 0 throughout.
        TVLELink* Link = New<TVLELink>(Source, Sink);
        Graph->ArrangeLinks();
        // Shows that routing is really under way; otherwise the null grid expected below would
        // prove nothing.
        ASSERT_NE(Graph->FRoutingGrid, nullptr);
        // Cleared just before the free, so that only the free can set it.
        Graph->FModified = false;
        Graph->FMode = Case.Mode;
        if (Case.Updating) Graph->BeginUpdate();
        Free(Link);
        if (Case.Updating) Graph->EndUpdate();
        EXPECT_EQ(Graph->IsModified(), Case.Modified) << Case.Mode << Case.Updating;
        EXPECT_FALSE(Graph->FInRooting);
        EXPECT_EQ(Graph->FRoutingGrid, nullptr);
        EXPECT_EQ(Graph->FRoutingLinks->GetCount(), 0);
        EXPECT_EQ(Source->GetLinksCount(), 0);
        EXPECT_EQ(Sink->GetLinksCount(), 0);
    }
    Graph->FMode = 0;
}

TEST_F(TLinks, ANewLinkAsksForRoutingAndARepaint) {
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), true);
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    // Set by hand so that the new link has something to reset.
    Graph->FLinksArranged = true;
    const int32_t Requests = Surface.RequestCount;
    TVLELink* Link = New<TVLELink>(Source, Sink);
    EXPECT_FALSE(Graph->FLinksArranged);
    EXPECT_GT(Surface.RequestCount, Requests);
    // Without a path a link draws nothing.
    TWPXRecordingGraphics Graphics;
    Link->Draw(Graphics, TVLEDrawStarte{});
    EXPECT_TRUE(Graphics.GetCalls().empty());
    EXPECT_FALSE(Link->GetPath());
}

TEST_F(TLinks, ResetPathGivesTheProvisionalCurveOnce) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);  // centre (64, 72)
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    Sink->GetOwner()->SetCalcPosition({384, 200});  // centre (384, 208)
    TVLELink* Link = New<TVLELink>(Source, Sink);
    Link->ResetPath();
    const WPXGraphicsPath Path = Link->GetPath();
    ASSERT_TRUE(Path);
    // A source leaves to the right: H = 320 div 16 + 120.
    const std::vector<WPXGraphicsPath::TCall> Expected{
        {WPXGraphicsPath::TOp::Bezier, {64, 72, 64 + 140, 52, 384 - 140, 188, 384, 208}}};
    // The control points move 140 towards each other, 64 + 140 = 204 and 384 - 140 = 244, and lie
    // 20 above their ends: 72 - 20 = 52 and 208 - 20 = 188.
    EXPECT_EQ(Path.GetCalls(), Expected);
    // The sink moves onto other coordinates, but a link that already has a path keeps it: the
    // second reset does not compute a new curve.
    Sink->GetOwner()->SetCalcPosition({64, 64});
    Link->ResetPath();
    EXPECT_EQ(Link->GetPath(), Path);
    EXPECT_FALSE(Link->GetPathState().PathUpdated);
}

TEST_F(TLinks, TheLinkCurveRunsStraightBetweenCloseEnds) {
    struct TCase {
        int32_t X1, Y1, X2, Y2;
        bool Left;
        WPXGraphicsPath::TCall Call;
    };
    using Op = WPXGraphicsPath::TOp;
    // Ends 2 apart both ways give a line; 3 apart across already gives a curve. The reach is the
    // distance across div 16, plus 120: 3 gives 120, and 64 gives 124, with the sign of the
    // distance ignored. Leaving to the left turns the reach round, so the third row has 0 - 124 =
    // -124 and -64 + 124 = 60.
    const TCase Cases[] = {
        {10, 10, 12, 12, false, {Op::Line, {10, 10, 12, 12}}},
        {10, 10, 13, 12, true, {Op::Bezier, {10, 10, 10 - 120, -10, 13 + 120, -8, 13, 12}}},
        {0, 0, -64, 0, true, {Op::Bezier, {0, 0, -124, -20, 60, -20, -64, 0}}},
    };
    for (const TCase& Case : Cases) {
        WPXGraphicsPath Path;
        MakeLinkCurvePath(Case.X1, Case.Y1, Case.X2, Case.Y2, Case.Left, Path);
        EXPECT_EQ(Path.GetCalls(), std::vector<WPXGraphicsPath::TCall>{Case.Call}) << Case.X2;
        EXPECT_EQ(Path.GetFillMode(), FillModeAlternate);
    }
}

TEST_F(TLinks, AProvisionalPathIsDrawnFaintAndStrokingErrorsAreDiscarded) {
    TVLEPinProxyPoint* Source = MakePoint(K::Source);
    TVLEPinProxyPoint* Sink = MakePoint(K::Sink);
    TVLELink* Link = New<TVLELink>(Source, Sink);
    Link->ResetPath();
    TWPXRecordingGraphics Graphics;
    Link->Draw(Graphics, TVLEDrawStarte{});
    ASSERT_EQ(Graphics.GetCalls().size(), 2u);
    // The colours are the black and grey of a routed link with a lower alpha; the widths do not
    // change.
    EXPECT_EQ(Graphics.GetCalls()[0].Pen.GetColor(), 0x1E000000u);
    EXPECT_EQ(Graphics.GetCalls()[0].Pen.GetWidth(), 3);
    EXPECT_EQ(Graphics.GetCalls()[1].Pen.GetColor(), 0x50808080u);
    EXPECT_EQ(Graphics.GetCalls()[1].Pen.GetWidth(), 2);
    EXPECT_EQ(Graphics.GetCalls()[1].Path, Link->GetPath());
    // Emptied first, so that an empty list at the end speaks for the failed paint alone.
    Graphics.ClearCalls();
    // The outline is stroked first, so its failure also gives up the core stroke and not one call
    // is recorded.
    Graphics.GetFaults().ThrowOnNext("DrawPath");
    EXPECT_NO_THROW(Link->Draw(Graphics, TVLEDrawStarte{}));
    EXPECT_TRUE(Graphics.GetCalls().empty());
}

}  // namespace
