/*
 * Checks one diagram box against the graph that holds it: the lists it enters when made and leaves
 * when placed or freed, the flags a move raises, how its pins are counted and how its drag image
 * is drawn. The tests make boxes and pin points through the fixture, then read the graph's own
 * fields. Making a box already asks for new extents, so a test about a later step has to settle
 * the graph first.
 */
#include <gtest/gtest.h>

#include "graph/VLEditorGraphFixture.h"
#include "platform/pictal/PictalGraphics.h"

namespace {

using TBox = TVLEGraphFixture;

TEST_F(TBox, ANewBoxWaitsAtSixtyFourUntilPlaced) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestBox* Inner = Make<TVLETestBox>("Inner", TSize{}, true);
    EXPECT_EQ(Box->GetPosition(), (TPoint{64, 64}));
    EXPECT_FALSE(Box->GetSizeValid());
    EXPECT_TRUE(Graph->FProxiesList->ContainsItem(Box));
    EXPECT_TRUE(Graph->FProxiesList->ContainsItem(Inner));
    EXPECT_TRUE(Graph->FUnarrangedFilters->ContainsItem(Box));
    // A contained box, made with true as its last argument, is listed like the other one but does
    // not wait to be arranged.
    EXPECT_FALSE(Graph->FUnarrangedFilters->ContainsItem(Inner));
    EXPECT_TRUE(Graph->FWeNeedCalculateDrawingRect);

    // Placing at the same position still counts as placed, and changes nothing else.
    Graph->FLinksArranged = true;
    Box->SetCalcPosition({64, 64});
    EXPECT_FALSE(Graph->FUnarrangedFilters->ContainsItem(Box));
    EXPECT_TRUE(Graph->FLinksArranged);
    EXPECT_EQ(Box->PositionChangedCount, 0);
    Box->SetCalcPosition({70, 90});  // stored as given, not snapped
    EXPECT_EQ(Box->GetPosition(), (TPoint{70, 90}));
    // A real move makes the link routes stale. The count below is 1 because the placing at the
    // same position added nothing.
    EXPECT_FALSE(Graph->FLinksArranged);
    EXPECT_EQ(Box->PositionChangedCount, 1);

    Free(Box);
    EXPECT_FALSE(Graph->FProxiesList->ContainsItem(Box));
    EXPECT_FALSE(Graph->PositionObjects->Contains(Box));
}

TEST_F(TBox, SetPositionAsksForExtentsAndAPendingModification) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    // The size is asked for and the modified flag cleared first, so that what is raised below
    // comes from SetPosition and not from making the box.
    Graph->GetDrawingSize();
    Graph->FNeedsModifi = false;
    Box->SetPosition({128, 32});
    EXPECT_TRUE(Graph->FWeNeedCalculateDrawingRect);
    EXPECT_TRUE(Graph->FNeedsModifi);
}

TEST_F(TBox, CountsPinsByKindAndConnection) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    New<TVLETestPinPoint>(Box, "Out1", 0, true);
    New<TVLETestPinPoint>(Box, "Out2", 0, true);
    New<TVLETestPinPoint>(Box, "In", 1, false);
    EXPECT_EQ(Box->GetOutputCount(), 2);
    EXPECT_EQ(Box->GetInputCount(), 1);
    EXPECT_EQ(Box->GetConnectedOutputCount(), 2);
    EXPECT_EQ(Box->GetConnectedInputCount(), 0);
    New<TVLETestPinPoint>(Box, "Multi", 2, true);
    New<TVLETestPinPoint>(Box, "State", 3, true);
    New<TVLETestPinPoint>(Box, "Dispatcher", 4, true);
    // Kinds 1, 2 and 3 count as inputs, kinds 0 and 4 as outputs. So the inputs are In, Multi and
    // State, of which In is unconnected, and the outputs are Out1, Out2 and Dispatcher.
    EXPECT_EQ(Box->GetInputCount(), 3);
    EXPECT_EQ(Box->GetConnectedInputCount(), 2);
    EXPECT_EQ(Box->GetOutputCount(), 3);
    EXPECT_EQ(Box->GetConnectedOutputCount(), 3);
}

TEST_F(TBox, EveryNotificationHandlerPassesTheNotice) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    // False lets the notice pass on. Each handler has to return it without reading its arguments,
    // which are null here.
    EXPECT_FALSE(Box->PinsSwapped(nullptr, nullptr));
    EXPECT_FALSE(Box->PinChanged(nullptr));
    EXPECT_FALSE(Box->PinRemoved(nullptr, true));
    EXPECT_FALSE(Box->PinAdded(nullptr));
    EXPECT_FALSE(Box->PinListAdded(nullptr));
    EXPECT_FALSE(Box->PinListRemoved(nullptr));
    EXPECT_FALSE(Box->PinListChanged(nullptr));
    EXPECT_FALSE(Box->PinListPinAdded(nullptr, nullptr, 0));
    EXPECT_FALSE(Box->PinListPinRemoved(nullptr, nullptr, 0));
    EXPECT_FALSE(Box->PinListPinsSwapped(nullptr, nullptr, 0, nullptr, 1));
    EXPECT_FALSE(Box->ComponentOwnerChanged(nullptr));
    EXPECT_FALSE(Box->ComponentIndexChanged(nullptr, 0));
    EXPECT_FALSE(Box->CollectionOrderChanged(nullptr, nullptr, nullptr));
    EXPECT_FALSE(Box->CollectionItemMoved(nullptr, nullptr, 0, 1));
    EXPECT_FALSE(Box->CollectionItemAdded(nullptr, nullptr));
    EXPECT_FALSE(Box->CollectionItemRemoved(nullptr, nullptr));
    EXPECT_EQ(Box->GetSaveName(), "Box1");
}

TEST_F(TBox, DragShadowIsTheSelectedBoxAtThirtyPercentAroundATwentyPixelRim) {
    struct TDrawn : TVLETestBox {
        using TVLETestBox::TVLETestBox;
        // One entry for each Draw call. The size check after DrawShadow proves that Draw ran,
        // without which its own expectations would go untested.
        std::vector<TVLEDrawStarte> States;
        void Draw(WPXGraphics&, bool AIncludeText, const TRect&, TVLEDrawStarte ADrawState,
                  bool AMainView) override {
            EXPECT_TRUE(AIncludeText);
            EXPECT_FALSE(AMainView);
            States.push_back(ADrawState);
        }
    };
    TDrawn* Box = Make<TDrawn>("Box", TSize{100, 60});
    TWPXRecordingGraphics Graphics;
    Box->DrawShadow(Graphics, TRect{0, 0, 500, 500}, {32, 16});
    ASSERT_EQ(Box->States.size(), 1u);
    EXPECT_EQ(Box->States[0], TVLEDrawStarte(vledsSelected));
    ASSERT_EQ(Graphics.GetCalls().size(), 1u);
    const TWPXGraphicsCall& Call = Graphics.GetCalls()[0];
    EXPECT_EQ(Call.Op, TWPXGraphicsOp::DrawImage);
    // The rim is added on both sides: 100 + 2 * 20 wide and 60 + 2 * 20 high.
    EXPECT_EQ(Call.Bitmap.GetWidth(), 140);
    EXPECT_EQ(Call.Bitmap.GetHeight(), 100);
    // The new box stands at 64, 64. Moved by the offset and back by the rim, the image lands at 64
    // + 32 - 20 = 76 and 64 + 16 - 20 = 60, drawn at opacity 0.3.
    EXPECT_EQ(Call.Args, (std::vector<float>{76, 60, 0.3f}));
}

}  // namespace
