/*
 * Checks the undo and redo stacks that a graph keeps for the placement of its boxes. An entry
 * holds a whole tree, not a difference: Undo loads the top one and puts the state it leaves on the
 * redo stack, and Redo goes the other way. Entries arise in two ways, which need opposite orders
 * of calls. AddUndo and AddSelectionUndo come before a change, while TryAddUndo and ItemModified
 * come after it and rely on the tree captured earlier.
 */
#include <gtest/gtest.h>

#include "graph/VLEditorGraphFixture.h"

namespace {

// Two component boxes and a label box, placed on the grid, with the placement captured.
class TUndo : public TVLEGraphFixture {
protected:
    void SetUp() override {
        TVLEGraphFixture::SetUp();
        Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
        Mixer = Make<TVLETestComponentBox>(NewComponent("Mixer1"));
        Label = Make<TVLETestLabelBox>();
        Filter->SetCalcPosition({64, 64});
        Mixer->SetCalcPosition({256, 64});
        Label->SetCalcPosition({256, 192});
        // This capture is the state that later changes are compared with. Without it the placing
        // of the boxes above could itself count as a change.
        Graph->GetStorage();
    }

    // A move of the filter box as the editor takes it: the entry first, then the change.
    void MoveFilter(TPoint APosition) {
        // Cleared first, so the caption is made for one box however many were selected before.
        Graph->FSelectedObjects->Clear();
        Graph->FSelectedObjects->Add(Filter);
        // If the box were moved first, the entry would hold the new position and undoing it would
        // change nothing.
        Graph->AddSelectionUndo(TVLEUndoKind::Move, "Move");
        Filter->SetCalcPosition(APosition);
    }

    TVLETestComponentBox* Filter = nullptr;
    TVLETestComponentBox* Mixer = nullptr;
    TVLETestLabelBox* Label = nullptr;
};

TEST_F(TUndo, UndoRestoresTheMoveAndRedoRepeatsIt) {
    MoveFilter({128, 96});
    ASSERT_TRUE(Graph->HasUndo());
    EXPECT_FALSE(Graph->HasRedo());
    // Each step leaves a modification for the next drawing to report.
    Graph->FNeedsModifi = false;
    Graph->Undo();
    EXPECT_TRUE(Graph->FNeedsModifi);
    EXPECT_EQ(Filter->GetPosition(), (TPoint{64, 64}));
    EXPECT_EQ(Mixer->GetPosition(), (TPoint{256, 64}));
    EXPECT_FALSE(Graph->HasUndo());
    ASSERT_TRUE(Graph->HasRedo());
    // The caption and kind travel with the step from one stack to the other, so a redo is labelled
    // like the undo it came from.
    const IPtr<IVLEUndoStorageItem> Entry = Graph->FRedoList->GetItem(0);
    EXPECT_EQ(Entry->GetCaption(), "Move");
    EXPECT_EQ(Entry->GetKind(), TVLEUndoKind::Move);
    // Kept in a reference of its own, as the GetStorage in the comparison replaces
    // FCurrentStorage.
    const IPtr<IVLEStorageItem> Loaded = Graph->FCurrentStorage;
    EXPECT_TRUE(Loaded->IsEqual(Graph->GetStorage()));

    Graph->FNeedsModifi = false;
    Graph->Redo();
    EXPECT_TRUE(Graph->FNeedsModifi);
    EXPECT_EQ(Filter->GetPosition(), (TPoint{128, 96}));
    EXPECT_FALSE(Graph->HasRedo());
    ASSERT_TRUE(Graph->HasUndo());
    EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), "Move");
    Graph->Undo();
    EXPECT_EQ(Filter->GetPosition(), (TPoint{64, 64}));
}

TEST_F(TUndo, ATakenEntryEmptiesTheRedoStackAndARefusedOneDoesNot) {
    MoveFilter({128, 96});
    MoveFilter({192, 96});
    // The undo stack held 64,64 and 128,96 with the box at 192,96. After this step the box is at
    // 128,96, the top entry is 64,64 and the redo stack holds 192,96.
    Graph->Undo();
    ASSERT_EQ(Graph->FRedoList->GetCount(), 1);
    // Back where the top entry is: that push is refused, so the redo entry stays.
    Filter->SetCalcPosition({64, 64});
    Graph->AddUndo(TVLEUndoKind::Arrange, WPXBitmap(), "Arrange");
    EXPECT_EQ(Graph->FUndoList->GetCount(), 1);
    EXPECT_EQ(Graph->FRedoList->GetCount(), 1);
    // Away from the top entry's position again, so the push made by MoveFilter is accepted, and
    // that is what empties the redo stack.
    Filter->SetCalcPosition({128, 96});
    MoveFilter({320, 96});
    EXPECT_EQ(Graph->FUndoList->GetCount(), 2);
    EXPECT_FALSE(Graph->HasRedo());
    Graph->Redo();  // nothing to redo
    EXPECT_EQ(Filter->GetPosition(), (TPoint{320, 96}));
}

TEST_F(TUndo, EntriesOnlyWhenTheTreeDiffers) {
    // Unchanged: TryAddUndo takes nothing, and a second equal push is refused.
    Graph->TryAddUndo(TVLEUndoKind::Modified, "Modified");
    EXPECT_FALSE(Graph->HasUndo());
    // On an empty stack AddUndo takes the state even though nothing has changed, as there is no
    // top entry to equal.
    Graph->AddUndo(TVLEUndoKind::Arrange, WPXBitmap(), "Arrange");
    Graph->AddUndo(TVLEUndoKind::Arrange, WPXBitmap(), "Arrange");
    EXPECT_EQ(Graph->FUndoList->GetCount(), 1);
    // A change a box made of its own records the state before it.
    Mixer->SetCalcPosition({320, 64});
    Graph->TryAddUndo(TVLEUndoKind::Modified, "Modified");
    ASSERT_EQ(Graph->FUndoList->GetCount(), 1);  // the state before equals the top
    // The refused call still took note of 320 as the latest state. This move therefore records 320
    // as the state before it, and the Undo below returns there, not to 256.
    Mixer->SetCalcPosition({384, 64});
    Graph->ItemModified();
    ASSERT_EQ(Graph->FUndoList->GetCount(), 2);
    EXPECT_EQ(Graph->FUndoList->GetItem(1)->GetCaption(), "Modified");
    EXPECT_TRUE(Graph->IsModified());
    Graph->Undo();
    EXPECT_EQ(Mixer->GetPosition(), (TPoint{320, 64}));
}

TEST_F(TUndo, UndoBracketsSuspendOnlyTryAddUndoAndUpdateBracketsSuspendAll) {
    Graph->BeginUndo();
    Mixer->SetCalcPosition({320, 64});
    // Inside the undo brackets the change still marks the graph as modified; just the automatic
    // entry is left out.
    Graph->ItemModified();
    EXPECT_FALSE(Graph->HasUndo());
    EXPECT_TRUE(Graph->IsModified());
    Graph->AddCurrentUndo(TVLEUndoKind::Resize, WPXBitmap(), "Resize");
    Graph->AddUndo(TVLEUndoKind::Arrange, WPXBitmap(), "Arrange");
    // The box moves once more so that the next entry differs from the top one; an equal tree would
    // be refused and the count would stay at two.
    Mixer->SetCalcPosition({384, 64});
    Graph->AddSelectionUndo(TVLEUndoKind::Move, "Move");
    Graph->EndUndo();
    EXPECT_EQ(Graph->FUndoList->GetCount(), 3);

    Graph->ClearUndoRedo();
    {
        // The guard ends with this block and the check comes after it, so an entry that was merely
        // postponed until the end of the update would be noticed too.
        TVLEUpdateGuard Update(*Graph);
        Mixer->SetCalcPosition({448, 64});
        Graph->TryAddUndo(TVLEUndoKind::Modified, "Modified");
        Graph->AddUndo(TVLEUndoKind::Arrange, WPXBitmap(), "Arrange");
        Graph->AddCurrentUndo(TVLEUndoKind::Resize, WPXBitmap(), "Resize");
        MoveFilter({128, 128});
    }
    EXPECT_FALSE(Graph->HasUndo());
}

TEST_F(TUndo, SelectionEntriesAreCaptionedAfterTheComponentBoxesSelected) {
    TVLETestComponentBox* Third = Make<TVLETestComponentBox>(NewComponent("Gate1"));
    struct TCase {
        std::vector<TVLESelectableObject*> Selected;
        const char* Type;
        const char* Caption;
    };
    // Only component boxes are counted, and a count of exactly one gives the plain text. Filter
    // with Label counts as one, hence "Delete"; Label alone counts as zero and gives "Move 0
    // Items".
    const TCase Cases[] = {
        {{Filter}, "Move", "Move"},
        {{Filter, Mixer, Third}, "Move", "Move 3 Items"},
        {{Filter, Label}, "Delete", "Delete"},
        {{Label}, "Move", "Move 0 Items"},
    };
    for (const TCase& Case : Cases) {
        // Nothing moves between the cases, so the entry of the previous case would equal the new
        // one and have it refused.
        Graph->ClearUndoRedo();
        Graph->FSelectedObjects->Clear();
        for (TVLESelectableObject* Object : Case.Selected)
            Graph->FSelectedObjects->Add(Object);
        Graph->AddSelectionUndo(TVLEUndoKind::Move, Case.Type);
        ASSERT_EQ(Graph->FUndoList->GetCount(), 1);
        EXPECT_EQ(Graph->FUndoList->GetItem(0)->GetCaption(), Case.Caption);
    }
}

TEST_F(TUndo, ItemModifiedInRunModeOnlyRepaints) {
    TVLERecordingSurface Surface;
    Surface.LinkTo(Graph.get(), false);
    Graph->StartExecution(false);
    Graph->ClearModified();
    Mixer->SetCalcPosition({320, 64});
    // Read after the move, so that a repaint requested by the move itself does not count for
    // ItemModified.
    const int32_t Requests = Surface.RequestCount;
    Graph->ItemModified();
    EXPECT_FALSE(Graph->HasUndo());
    EXPECT_FALSE(Graph->IsModified());
    EXPECT_GT(Surface.RequestCount, Requests);
}

TEST_F(TUndo, UndoToAndRedoToStepOverSeveralEntries) {
    const TPoint States[] = {{64, 64}, {128, 64}, {192, 64}, {256, 128}};
    for (int32_t I = 1; I < 4; ++I)
        MoveFilter(States[I]);
    ASSERT_EQ(Graph->FUndoList->GetCount(), 3);
    // The target entry is undone as well: item 0 is the oldest one, and the box ends at the very
    // first state.
    Graph->UndoTo(Graph->FUndoList->GetItem(0));
    EXPECT_EQ(Filter->GetPosition(), States[0]);
    EXPECT_FALSE(Graph->HasUndo());
    // Each redo entry holds the state after its change, the next change on top.
    ASSERT_EQ(Graph->FRedoList->GetCount(), 3);
    for (int32_t I = 0; I < 3; ++I) {
        // Root keeps the tree alive while X refers to a text inside it.
        IPtr<IVLEStorageItem> Root = Graph->FRedoList->GetItem(I)->GetRoot();
        const std::string& X = Root->Instance()->GetItems()->GetItem(0)->Instance()->GetValues().GetValue(0);
        // Item 0 of the redo list is the latest state, 256, and item 2 is 128. The top of the
        // stack is the end of the list, so the Redo below arrives at States[1].
        EXPECT_EQ(X, std::to_string(States[3 - I].X));
    }
    Graph->Redo();
    EXPECT_EQ(Filter->GetPosition(), States[1]);
    // An entry not on the stack: everything is redone.
    Graph->RedoTo(TVLEUndoStorageItem::Create(TVLEUndoKind::Move, WPXBitmap(), "Move", Graph->GetStorage(),
                                              WPXBitmap()));
    EXPECT_EQ(Filter->GetPosition(), States[3]);
    EXPECT_EQ(Graph->FUndoList->GetCount(), 3);
    EXPECT_FALSE(Graph->HasRedo());
    // Null is not handled like an unknown entry: nothing is undone.
    Graph->UndoTo(nullptr);
    EXPECT_EQ(Graph->FUndoList->GetCount(), 3);
}

TEST_F(TUndo, TheExtentsShiftIsNoEntryOfItsOwn) {
    Filter->SetCalcPosition({320, 320});
    Mixer->SetCalcPosition({512, 320});
    Label->SetCalcPosition({512, 448});
    Graph->GetStorage();
    // Moves the boxes together by 256 on both axes, so 320 becomes 64, 512 becomes 256 and 448
    // becomes 192. ItemModified must not see this as a change against the tree captured just
    // before.
    Graph->DoCalculateDrawingRect();
    ASSERT_EQ(Filter->GetPosition(), (TPoint{64, 64}));
    Graph->ItemModified();
    EXPECT_FALSE(Graph->HasUndo());
    Mixer->SetCalcPosition({320, 64});
    Graph->ItemModified();
    // The entry holds shifted coordinates: the mixer returns to 256, not to the 512 of the earlier
    // capture.
    Graph->Undo();
    EXPECT_EQ(Mixer->GetPosition(), (TPoint{256, 64}));
    EXPECT_EQ(Filter->GetPosition(), (TPoint{64, 64}));
}

TEST_F(TUndo, DebugRunsKeepTheirPlacementAndPlainRunsDropIt) {
    struct TCase {
        bool InDebug;
        TPoint After;
    };
    for (const TCase& Case : {TCase{true, {448, 64}}, TCase{false, {256, 64}}}) {
        // Each run starts from the same place, since the debug run before leaves the box at 448.
        Mixer->SetCalcPosition({256, 64});
        Graph->StartExecution(Case.InDebug);
        EXPECT_EQ(Graph->FMode, Case.InDebug ? 1 : 2);
        Mixer->SetCalcPosition({448, 64});
        // Stopping returns the mode to 0 from 1 or 2. After a plain run it also brings back the
        // placement from before the start, 256; after a debug run the box stays at 448.
        Graph->StopExecution();
        EXPECT_EQ(Graph->FMode, 0);
        EXPECT_EQ(Mixer->GetPosition(), Case.After) << Case.InDebug;
    }
}

}  // namespace
