#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graph/VLEditorGraphPinsFixture.h"
#include "platform/rtl/Exceptions.h"

namespace {

class TArrange : public TVLEPinsFixture {
protected:
    // A box of its own component with one input point "In" on the left (a sink, or AInput) and
    // one source point "Out" on the right.
    TVLETestBox* Box(const std::string& AName, TSize ASize = {96, 48}, TPointKind AInput = TPointKind::Sink) {
        auto* Result = Make<TVLETestBox>(AName, ASize);
        TVLTestComponent* Component = NewOutsideComponent(AName);
        Ins[Result] = MakePoint(Result, AInput,
                                AddPin(Component, "In", TVLPinType(static_cast<int>(AInput)), VLTestAudio),
                                {0, 8}, "In");
        Outs[Result] = MakePoint(Result, TPointKind::Source,
                                 AddPin(Component, "Out", TVLPinType(0), VLTestAudio), {ASize.cx, 8}, "Out");
        return Result;
    }
    // AFrom's output feeds ATo's input.
    void Feed(TVLETestBox* AFrom, TVLETestBox* ATo) { ASSERT_TRUE(Outs[AFrom]->Connect(Ins[ATo])); }

    static int32_t Align(int32_t AValue) { return TVLEGraph::GetAlign(AValue); }

    std::map<TVLEBasicProxi*, TVLEPinProxyPoint*> Ins;
    std::map<TVLEBasicProxi*, TVLEPinProxyPoint*> Outs;
};

TEST_F(TArrange, ColumnsFollowTheConnectionDepth) {
    // A feeds C and B; both feed D. Widths differ, so each column is as wide as its widest box.
    TVLETestBox* A = Box("A", {96, 48});
    TVLETestBox* B = Box("B", {200, 64});
    TVLETestBox* C = Box("C", {120, 40});
    TVLETestBox* D = Box("D", {96, 48}, TPointKind::MultiSink);
    Feed(A, C);
    Feed(A, B);
    Feed(B, D);
    Feed(C, D);
    Graph->ArrangeFilters(false);
    const int32_t X1 = Align(96) + 80;
    const int32_t X2 = X1 + Align(200) + 80;
    EXPECT_EQ(A->GetPosition(), (TPoint{0, 0}));
    // A column is filled from the last box of the list up.
    EXPECT_EQ(C->GetPosition(), (TPoint{X1, 0}));
    EXPECT_EQ(B->GetPosition(), (TPoint{X1, Align(40) + 80}));
    EXPECT_EQ(D->GetPosition(), (TPoint{X2, 0}));
}

TEST_F(TArrange, CyclesStartFromTheFewestInputsAndBoxesFedByNoneStay) {
    // A -> B -> C -> A: every box has an input, so all three start.
    TVLETestBox* A = Box("A");
    TVLETestBox* B = Box("B");
    TVLETestBox* C = Box("C");
    Feed(A, B);
    Feed(B, C);
    Feed(C, A);
    Graph->ArrangeFilters(false);
    const int32_t Row = Align(48) + 80;
    EXPECT_EQ(C->GetPosition(), (TPoint{0, 0}));
    EXPECT_EQ(B->GetPosition(), (TPoint{0, Row}));
    EXPECT_EQ(A->GetPosition(), (TPoint{0, 2 * Row}));

    // A box without inputs starts alone; it feeds nothing, so the cycle keeps its places.
    TVLETestBox* Lone = Box("Lone");
    for (TVLETestBox* Each : {A, B, C})
        Each->SetCalcPosition({500, 500});
    Graph->DoCalculateDrawingRect();
    const TPoint Kept = A->GetPosition();
    Graph->ArrangeFilters(false);
    EXPECT_EQ(Lone->GetPosition(), (TPoint{0, 0}));
    for (TVLETestBox* Each : {A, B, C})
        EXPECT_EQ(Each->GetPosition(), Kept);
}

TEST_F(TArrange, OutputsFeedAndInputsDoNot) {
    // Test points with set answers: connected where a link joins them.
    const auto Point = [&](TVLETestBox* ABox, int32_t AType, bool AConnected) {
        return New<TVLETestPinPoint>(ABox, "P" + std::to_string(ABox->GetAllPins()->GetCount()), AType,
                                     AConnected);
    };
    TVLETestBox* Hub = Make<TVLETestBox>("Hub", TSize{96, 48});
    TVLETestBox* A = Make<TVLETestBox>("A", TSize{96, 48});
    TVLETestBox* E = Make<TVLETestBox>("E", TSize{96, 48});
    TVLETestBox* F = Make<TVLETestBox>("F", TSize{96, 48});
    // A point without a framework pin feeds A's sink.
    New<TVLELink>(Point(Hub, 4, true), Point(A, 1, true));
    // Two sinks joined: neither box feeds the other.
    New<TVLELink>(Point(E, 1, false), Point(F, 1, true));
    F->SetCalcPosition({640, 320});
    Graph->DoCalculateDrawingRect();
    const TPoint Kept = F->GetPosition();
    Graph->ArrangeFilters(false);
    EXPECT_EQ(E->GetPosition(), (TPoint{0, 0}));
    EXPECT_EQ(Hub->GetPosition(), (TPoint{0, Align(48) + 80}));
    EXPECT_EQ(A->GetPosition(), (TPoint{Align(96) + 80, 0}));
    EXPECT_EQ(F->GetPosition(), Kept);
}

TEST_F(TArrange, ContainedBoxesStayInTheirOwner) {
    TVLETestBox* A = Box("A");
    auto* Inner = Make<TVLETestBox>("Inner", TSize{32, 32}, true);
    Inner->SetCalcPosition({8, 8});
    A->SetCalcPosition({300, 300});
    Graph->ArrangeFilters(false);
    EXPECT_EQ(A->GetPosition(), (TPoint{0, 0}));
    EXPECT_EQ(Inner->GetPosition(), (TPoint{8, 8}));
}

TEST_F(TArrange, AUsersArrangementIsOneUndoableChangeAnOpeningOneIsNone) {
    // Component boxes: their placement is what undo records.
    auto* A = Make<TVLETestComponentBox>(NewComponent("A"));
    auto* B = Make<TVLETestComponentBox>(NewComponent("B"));
    const auto Scatter = [&] {
        A->SetCalcPosition({320, 320});
        B->SetCalcPosition({64, 64});
        // Settled, as the first paint leaves them.
        Graph->DoCalculateDrawingRect();
        Graph->GetStorage();
        Graph->FNeedsModifi = false;
    };
    Scatter();
    Graph->ArrangeFilters(false);
    EXPECT_FALSE(Graph->FNeedsModifi);
    EXPECT_FALSE(Graph->HasUndo());
    // The arranged places are the state the next change starts from.
    const IPtr<IVLEStorageItem> Captured = Graph->FCurrentStorage;
    EXPECT_TRUE(Captured->IsEqual(Graph->GetStorage()));

    Scatter();
    const TPoint ScatteredA = A->GetPosition();
    const TPoint ScatteredB = B->GetPosition();
    Graph->ArrangeFilters(true);
    EXPECT_TRUE(Graph->FNeedsModifi);
    ASSERT_EQ(Graph->FUndoList->GetCount(), 1);
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), "Arrange");
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetKind(), TVLEUndoKind::Arrange);
    const TPoint ArrangedA = A->GetPosition();
    const TPoint ArrangedB = B->GetPosition();
    EXPECT_EQ(ArrangedB, (TPoint{0, 0}));
    Graph->Undo();
    EXPECT_EQ(A->GetPosition(), ScatteredA);
    EXPECT_EQ(B->GetPosition(), ScatteredB);
    Graph->Redo();
    EXPECT_EQ(A->GetPosition(), ArrangedA);
    EXPECT_EQ(B->GetPosition(), ArrangedB);

    // Nothing moves: still an entry, but not a second equal one.
    Graph->DoCalculateDrawingRect();
    Graph->ArrangeFilters(true);
    Graph->DoCalculateDrawingRect();
    Graph->ArrangeFilters(true);
    EXPECT_EQ(Graph->FUndoList->GetCount(), 2);
}

class TArrangeNew : public TArrange {
protected:
    void SetUp() override {
        TArrange::SetUp();
        // The drawing as the last extents calculation left it.
        Graph->FDrawingSize = {1280, 320};
    }
};

TEST_F(TArrangeNew, TheFirstBoxStaysAndTheNextGoesBesideThePlacedOnes) {
    struct TCase {
        const char* Name;
        TPoint Placed;
        TSize PlacedSize;
        TPoint Expected;
    };
    // A new 96 x 48 box needs a slot of 160 x 112.
    const TCase Cases[] = {
        // The bottom-right slot is free: up to the top, then left until the placed box, 64 in.
        {"corner free", {64, 64}, {96, 48}, {160 + 64, 0 + 64}},
        // It is taken: up the left edge to just below the placed box, 64 down.
        {"corner taken", {64, 64}, {1216, 256}, {64, 320 + 64}},
    };
    for (const TCase& Case : Cases) {
        TVLETestBox* First = Make<TVLETestBox>("First", Case.PlacedSize);
        First->SetCalcPosition(Case.Placed);
        Graph->FUnarrangedFilters->Add(First);
        TVLETestBox* Next = Make<TVLETestBox>("Next", TSize{96, 48});
        Graph->ArrangeTheNewFilters();
        EXPECT_EQ(First->GetPosition(), Case.Placed) << Case.Name;
        EXPECT_EQ(Next->GetPosition(), Case.Expected) << Case.Name;
        EXPECT_EQ(Graph->FUnarrangedFilters->GetCount(), 0) << Case.Name;
        const IPtr<IVLEStorageItem> Captured = Graph->FCurrentStorage;
        EXPECT_TRUE(Captured->IsEqual(Graph->GetStorage())) << Case.Name;
        Free(Next);
        Free(First);
    }
}

// Fails to tell its size, as a box may while it is being built.
class TUnmeasurableBox : public TVLETestBox {
public:
    using TVLETestBox::TVLETestBox;
    TSize GetSize() override { throw Exception("no size"); }
};

TEST_F(TArrangeNew, ABoxThatCannotBePlacedStaysAndLeavesTheList) {
    Make<TVLETestBox>("Placed", TSize{96, 48})->SetCalcPosition({64, 64});
    auto* Box = Make<TUnmeasurableBox>("Odd");
    Box->SetCalcPosition({640, 200});
    Graph->FUnarrangedFilters->Add(Box);
    Graph->ArrangeTheNewFilters();
    EXPECT_EQ(Box->GetPosition(), (TPoint{640, 200}));
    EXPECT_EQ(Graph->FUnarrangedFilters->GetCount(), 0);
}

}  // namespace
