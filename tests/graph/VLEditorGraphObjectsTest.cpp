/*
 * Checks how diagram objects reserve and release unique names, when they can be hit or selected,
 * what their panel text says, and that freeing the graph frees them. Counted names are reserved in
 * the list behind GVLENameList, which outlives a single graph, so a name left over would shift the
 * numbers expected later. The fixture's Make, New and Free create and destroy the objects, and the
 * tests then look at that list, the graph's collections or the object count.
 */
#include <gtest/gtest.h>

#include "graph/VLEditorGraphFixture.h"

namespace {

using TObjects = TVLEGraphFixture;

TEST(NameList, GeneratesTheFirstFreeNumberIgnoringCase) {
    TVLENameList Names;
    Names.AddName("box1");
    // GenerateName also reserves its result: box1 blocks Box1, the first call takes Box2 and the
    // second gets Box3.
    EXPECT_EQ(Names.GenerateName("Box"), "Box2");
    EXPECT_EQ(Names.GenerateName("Box"), "Box3");
    Names.DeleteName("BOX2");
    EXPECT_EQ(Names.GenerateName("Box"), "Box2");
    EXPECT_FALSE(Names.AddName("BOX3"));
    Names.DeleteName("Absent");
    // Left are box1, Box2 and Box3; neither the refused BOX3 nor the deletion of an absent name
    // changes the count.
    EXPECT_EQ(Names.GetCount(), 3);
}

TEST_F(TObjects, CountedNamesAreUniqueAndReleasedOnFree) {
    TVLETestBox* A = Make<TVLETestBox>("Part");
    TVLETestBox* B = Make<TVLETestBox>("Part");
    TVLETestBox* C = Make<TVLETestBox>("Part");
    EXPECT_EQ(A->GetName(), "Part1");
    EXPECT_EQ(B->GetName(), "Part2");
    EXPECT_EQ(C->GetName(), "Part3");
    Free(B);
    TVLETestBox* D = Make<TVLETestBox>("Part");
    // The number freed with B is used again before 4 is tried.
    EXPECT_EQ(D->GetName(), "Part2");
    // Links are counted under their class name.
    auto* Link = New<TVLELink>(New<TVLETestPinPoint>(A, "Out", 0), New<TVLETestPinPoint>(C, "In"));
    EXPECT_TRUE(Graph->FLinksList->ContainsLink(Link));
    EXPECT_EQ(Link->GetName(), "TVLELink1");
    Free(Link);
}

TEST_F(TObjects, AnObjectReleasesOnlyTheNameItReserved) {
    TVLETestBox* Box = Make<TVLETestBox>("Gate");
    // An uncounted object named like the box reserves nothing; freeing it keeps the box's name.
    auto* Owner = Make<TVLEComponent>(NewComponent("Owner"));
    auto* Button = New<TVLEButton>(Owner, Box->GetName(), TPoint{3, 3}, TSize{18, 18}, TVLEButtonBitmaps{},
                                   TVLEButton::TProcedureLambda{});
    Free(Button);
    EXPECT_TRUE(GVLENameList().Contains("Gate1"));
    // A pin point taking a name another object holds does not release it either.
    auto* Point = New<TVLETestPinPoint>(Box, "Gate1");
    Free(Point);
    EXPECT_TRUE(GVLENameList().Contains("Gate1"));
    Free(Box);
    Free(Owner);
    EXPECT_FALSE(GVLENameList().Contains("Gate1"));
}

TEST_F(TObjects, UniqueComponentNameComparesOwnedNamesExactly) {
    NewComponent("Timer1");
    NewComponent("Timer2");
    NewComponent("other1");
    EXPECT_EQ(GVLEGetUniqueName(Root, "Timer"), "Timer3");
    // Case matters here, unlike in the name list: other1 does not block Other1.
    EXPECT_EQ(GVLEGetUniqueName(Root, "Other"), "Other1");
    // Without an owner there are no names to avoid, so the number is 1.
    EXPECT_EQ(GVLEGetUniqueName(nullptr, "X"), "X1");
}

TEST_F(TObjects, ContainedObjectsCannotBeHitAndStayOutOfThePositionedObjects) {
    TVLETestBox* Shown = Make<TVLETestBox>("Shown");
    TVLETestBox* Inner = Make<TVLETestBox>("Inner", TSize{}, true);
    // Claims every point as hit, so only the contained flag, the last argument of Make, can decide
    // the outcome.
    struct THits : TVLETestBox {
        using TVLETestBox::TVLETestBox;
        bool HitTest(const TPoint&) override { return true; }
    };
    THits* Hit = Make<THits>("Hit", TSize{}, false);
    THits* HiddenHit = Make<THits>("HiddenHit", TSize{}, true);
    // Starts at another box, which shows that a hit replaces it and a miss leaves it alone.
    TVLEHitTestObject* Proxy = Shown;
    EXPECT_TRUE(Hit->HitTestElement({1, 1}, Proxy));
    EXPECT_EQ(Proxy, Hit);
    EXPECT_FALSE(HiddenHit->HitTestElement({1, 1}, Proxy));
    EXPECT_EQ(Proxy, Hit);

    EXPECT_TRUE(Graph->PositionObjects->Contains(Shown));
    EXPECT_FALSE(Graph->PositionObjects->Contains(Inner));
    Graph->FSelectedObjects->Add(Inner);
    EXPECT_TRUE(Inner->IsSelected());
    // Freeing a selected object must also take it out of the selection and its list of boxes, or
    // they would keep a dangling pointer.
    Free(Inner);
    EXPECT_EQ(Graph->FSelectedObjects->GetCount(), 0);
    EXPECT_EQ(Graph->FSelectedObjects->GetBoxes()->GetCount(), 0);
}

TEST_F(TObjects, StatusLineNamesThePositionAndTheOffsetFromTheGrid) {
    TVLETestBox* Box = Make<TVLETestBox>("Sample");
    struct TCase {
        TPoint Position;
        bool ShowGrid;
        const char* Text;
    };
    // The offset is measured from the nearest grid line and can be negative: 70 is 6 past 64, and
    // 60 is 4 short of it. With the grid hidden no offset is shown.
    const TCase Cases[] = {{{64, 80}, true, "Object:Sample1 64:80"},
                           {{70, 80}, true, "Object:Sample1 70:80 Off Grid 6:0"},
                           {{60, 80}, true, "Object:Sample1 60:80 Off Grid -4:0"},
                           {{70, 71}, false, "Object:Sample1 70:71"}};
    for (const TCase& Case : Cases) {
        Graph->SetShowGrid(Case.ShowGrid);
        Box->SetCalcPosition(Case.Position);
        EXPECT_EQ(Box->GetPanelText(), Case.Text);
    }
}

TEST(DrawState, IndexIsTheSetsByteValue) {
    EXPECT_EQ(DrawStateIndex({}), 0);
    EXPECT_EQ(DrawStateIndex(vledsSelected), 1);
    EXPECT_EQ(DrawStateIndex(vledsOver), 2);
    EXPECT_EQ(DrawStateIndex(TVLEDrawStarte(vledsSelected) | vledsOver), 3);
}

TEST_F(TObjects, NoDiagramObjectOutlivesItsGraph) {
    const int32_t Before = TVLEObject::GetClassCount();
    EXPECT_EQ(Before, 0);
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    New<TVLETestPinPoint>(Box, "In");
    Make<TVLETestComponentBox>(NewComponent("Filter1"));
    // The box, its pin point and the component box make three; the graph itself adds nothing to
    // the count.
    EXPECT_EQ(TVLEObject::GetClassCount(), Before + 3);
    FreeGraph();
    EXPECT_EQ(TVLEObject::GetClassCount(), Before);
    EXPECT_FALSE(GVLENameList().Contains("Box1"));
    MakeGraph();
}

}  // namespace
