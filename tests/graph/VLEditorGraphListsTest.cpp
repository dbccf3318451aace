/*
 * Checks the containers that hold a graph's boxes, pin points and links, above all that lists
 * which mirror each other stay in step. Boxes are filed in a main list and, by class, in
 * sub-lists; typed pin lists pass their changes up to the lists above them. The tests also settle
 * who frees what: some lists own their points, others only refer to them. Objects made through the
 * fixture enter the graph's own lists on construction, so the counts include them without an
 * explicit Add.
 */
#include <gtest/gtest.h>

#include "graph/VLEditorGraphFixture.h"
#include "platform/framework/VLPins.h"

namespace {

using TLists = TVLEGraphFixture;

// The component, label and dispatcher sub-lists of a box list, as names.
std::string SubLists(TVLEProxiesList& AList) {
    // The groups come out in a fixed order, so the text shows membership and the order within each
    // group, but not the order of the main list. A box of none of the three classes does not
    // appear.
    std::string Result;
    for (int32_t I = 0; I < AList.GetCountComponents(); ++I)
        Result += "C:" + AList.GetComponent(I)->GetName() + " ";
    for (int32_t I = 0; I < AList.GetCountLabels(); ++I)
        Result += "L:" + AList.GetLabel(I)->GetName() + " ";
    for (int32_t I = 0; I < AList.GetCountDispatchers(); ++I)
        Result += "D:" + AList.GetDispatcher(I)->GetName() + " ";
    return Result;
}

TEST_F(TLists, BoxListKeepsItsTypedSubListsInStep) {
    TVLETestComponentBox* Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
    TVLETestLabelBox* Label = Make<TVLETestLabelBox>();
    TVLETestDispatcherBox* State = Make<TVLETestDispatcherBox>();
    TVLETestBox* Plain = Make<TVLETestBox>("Plain");
    TVLETestComponentBox* Mixer = Make<TVLETestComponentBox>(NewComponent("Mixer1"));
    TVLEProxiesList& Boxes = *Graph->FProxiesList;
    // The boxes were filed as they were made. Plain is counted here but belongs to no sub-list, so
    // it is missing from the text below.
    EXPECT_EQ(Boxes.GetCount(), 5);
    EXPECT_EQ(SubLists(Boxes), "C:Filter1 C:Mixer1 L:Label1 D:State1 ");

    Boxes.Add(Filter);  // already there
    Boxes.Add(nullptr);
    EXPECT_EQ(Boxes.GetCount(), 5);

    Boxes.Remove(Filter);
    EXPECT_EQ(SubLists(Boxes), "C:Mixer1 L:Label1 D:State1 ");
    // Adding again appends, so Filter1 now follows Mixer1.
    Boxes.Add(Filter);
    EXPECT_EQ(SubLists(Boxes), "C:Mixer1 C:Filter1 L:Label1 D:State1 ");
    Boxes.DeleteItem(Boxes.IndexOf(Label));
    EXPECT_EQ(SubLists(Boxes), "C:Mixer1 C:Filter1 D:State1 ");
    Boxes.Add(Label);

    // Clearing one sub-list also takes its boxes out of the main list: 5 - 2 leaves the label, the
    // dispatcher and Plain.
    Boxes.ClearComponents();
    EXPECT_EQ(SubLists(Boxes), "L:Label1 D:State1 ");
    EXPECT_EQ(Boxes.GetCount(), 3);
    EXPECT_TRUE(Boxes.ContainsItem(Plain));

    Boxes.Add(Filter);
    // Replacing keeps the sub-lists in step; a box of another class would not fit them.
    Boxes.SetItem(Boxes.IndexOf(Filter), Mixer);
    EXPECT_EQ(SubLists(Boxes), "C:Mixer1 L:Label1 D:State1 ");
    EXPECT_FALSE(Boxes.ContainsItem(Filter));
    // The label's place cannot take a component box, and the failed call leaves the lists as they
    // were.
    EXPECT_THROW(Boxes.SetItem(Boxes.IndexOf(Label), Filter), EInvalidCast);
    // The index counts within the component sub-list, but the main list swaps the same box.
    Boxes.SetComponent(0, Filter);
    EXPECT_EQ(SubLists(Boxes), "C:Filter1 L:Label1 D:State1 ");
    EXPECT_TRUE(Boxes.ContainsItem(Filter));
    EXPECT_FALSE(Boxes.ContainsItem(Mixer));

    // Clearing only forgets the boxes; they still exist and are freed one by one below.
    Boxes.Clear();
    EXPECT_EQ(Boxes.GetCount(), 0);
    EXPECT_EQ(SubLists(Boxes), "");
    // Freed boxes leave the emptied list alone.
    for (TVLEBasicProxi* Box : std::vector<TVLEBasicProxi*>{Filter, Label, State, Plain, Mixer})
        Free(Box);
}

TEST_F(TLists, FreedBoxesLeaveEverySubList) {
    TVLETestComponentBox* Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
    TVLETestLabelBox* Label = Make<TVLETestLabelBox>();
    // Selecting the boxes files them in a second set of sub-lists, so freeing them has more than
    // the graph's main list to clean up.
    Graph->FSelectedObjects->Add(Filter);
    Graph->FSelectedObjects->Add(Label);
    Free(Filter);
    Free(Label);
    EXPECT_EQ(SubLists(*Graph->FProxiesList), "");
    EXPECT_EQ(SubLists(*Graph->FSelectedObjects->GetBoxes()), "");
    EXPECT_EQ(SubLists(*Graph->PositionObjects->GetBoxes()), "");
    EXPECT_EQ(Graph->FSelectedObjects->GetCount(), 0);
}

TEST_F(TLists, ComponentBoxIsFoundOrMadeForItsComponent) {
    TComponent* Filter = NewComponent("Filter1");
    TComponent* Other = NewComponent("Other1");
    TVLETestComponentBox* Box = Make<TVLETestComponentBox>(Filter);
    TVLEProxiesList& Boxes = *Graph->FProxiesList;
    // The second argument says whether a missing box may be made.
    EXPECT_EQ(Boxes.GetComponentProxy(Filter, false), Box);
    // Null gives null even when making is allowed.
    EXPECT_EQ(Boxes.GetComponentProxy(nullptr, true), nullptr);
    EXPECT_EQ(Boxes.GetComponentProxy(Other, false), nullptr);
    // The failed lookups above made no box.
    EXPECT_EQ(Boxes.GetCount(), 1);
    TVLEComponent* Made = Boxes.GetComponentProxy(Other, true);
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->GetComponent(), Other);
    EXPECT_EQ(Made->GetName(), "Other1");
    // The second request finds the box just made, so the count ends at 2 and not 3.
    EXPECT_EQ(Boxes.GetComponentProxy(Other, true), Made);
    EXPECT_EQ(Boxes.GetCountComponents(), 2);
}

TEST_F(TLists, SelectablesListHoldsEachObjectOnceWithItsBoxesAside) {
    TVLESelectablesList List(Graph.get());
    TVLETestComponentBox* Filter = Make<TVLETestComponentBox>(NewComponent("Filter1"));
    TVLETestLabelBox* Label = Make<TVLETestLabelBox>();
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestPinPoint* Point = New<TVLETestPinPoint>(Box, "In");
    // Add returns the object's index: -1 for null, and the existing index for an object already
    // held, as with Filter below.
    EXPECT_EQ(List.Add(nullptr), -1);
    EXPECT_EQ(List.Add(Filter), 0);
    EXPECT_EQ(List.Add(Label), 1);
    EXPECT_EQ(List.Add(Point), 2);
    EXPECT_EQ(List.Add(Filter), 0);
    EXPECT_EQ(List.GetCount(), 3);
    EXPECT_EQ(List.GetComponentCount(), 1);
    EXPECT_EQ(List.GetComponent(0), Filter);
    EXPECT_EQ(List.GetBoxes()->GetCount(), 2);  // the pin point is not a box

    // The component box leaves, while the label and the pin point stay, the latter not being a box
    // at all.
    List.ClearComponents();
    EXPECT_EQ(List.GetCount(), 2);
    EXPECT_TRUE(List.Contains(Label));
    EXPECT_TRUE(List.Contains(Point));
    // The label was the last box after the clear, so the box list is now empty although the pin
    // point is still held.
    List.Remove(Label);
    EXPECT_EQ(List.GetBoxes()->GetCount(), 0);
    List.Clear();
    EXPECT_EQ(List.GetCount(), 0);
}

TEST_F(TLists, PinPointListRefusesDuplicatesAndFreesOnlyOnDeleteAndClear) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestPinPoint* A = New<TVLETestPinPoint>(Box, "A");
    TVLETestPinPoint* B = New<TVLETestPinPoint>(Box, "B");
    TVLETestPinPoint* C = New<TVLETestPinPoint>(Box, "C");
    {
        // The flag makes the list own its points: Delete and destruction free them, Remove and
        // Extract only let them go.
        TVLEPinPointList Owning(true);
        Owning.Add(A);
        Owning.Add(A);
        Owning.Add(B);
        Owning.Add(C);
        EXPECT_EQ(Owning.GetCount(), 3);
        // The result tells whether the point was there. After A and B have left, C is at index 0,
        // which is what Delete takes below.
        EXPECT_TRUE(Owning.Remove(A));
        EXPECT_FALSE(Owning.Remove(A));
        EXPECT_TRUE(Owning.Extract(B));
        EXPECT_EQ(Box->GetAllPins()->GetCount(), 3);  // nothing freed
        Owning.Delete(0);                             // frees C
        EXPECT_EQ(Box->GetAllPins()->GetCount(), 2);
        Owning.Add(B);
    }  // frees B
    // A survives because it had left the list before anything was freed.
    ASSERT_EQ(Box->GetAllPins()->GetCount(), 1);
    EXPECT_EQ(Box->GetAllPins()->GetItem(0), A);
}

TEST_F(TLists, PinPointListSearches) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestBox* Other = Make<TVLETestBox>("Other");
    TVLBasicPin* Pin = &NewFilter("Filter1")->In;
    // First and Second share one pin and one box. Twin matches them by name only, and Stranger has
    // that name in another box.
    TVLETestPinPoint* First = New<TVLETestPinPoint>(Box, "In", 1, false, Pin);
    TVLETestPinPoint* Second = New<TVLETestPinPoint>(Box, "In", 1, false, Pin);
    // Without a pin a point is named by its own name.
    TVLETestPinPoint* Named = New<TVLETestPinPoint>(Box, "In2");
    TVLETestPinPoint* Twin = New<TVLETestPinPoint>(Box, "In");
    TVLETestPinPoint* Stranger = New<TVLETestPinPoint>(Other, "In");
    TVLEPinPointList List;
    List.Add(First);
    // Asked while the list holds only First, which has a pin; Named, which has none, is added
    // afterwards.
    EXPECT_EQ(List.Find(nullptr), nullptr);
    List.Add(Named);
    List.Add(Second);
    EXPECT_EQ(List.Find(Pin), First);
    EXPECT_EQ(List.GetPinByName("In2"), Named);
    // The name search is case sensitive.
    EXPECT_EQ(List.GetPinByName("in2"), nullptr);
    // Twin itself is not in the list: a point of the same box with the same name is enough, while
    // Stranger's other box rules it out.
    EXPECT_TRUE(List.ContainsSameName(Twin));
    EXPECT_FALSE(List.ContainsSameName(Stranger));
    // The later point of the pin leaves; freeing it is asked for.
    List.RemoveByPin(Pin, true);
    ASSERT_EQ(List.GetCount(), 2);
    EXPECT_EQ(List.GetItem(0), First);
    EXPECT_FALSE(Box->GetAllPins()->ContainsItem(Second));
    TVLEPinPointList Owning(true);
    // The list is empty, so the assertion comes from asking an owning list to free by pin, not
    // from a point it found.
    EXPECT_THROW(Owning.RemoveByPin(Pin, true), EAssertionFailed);
}

TEST_F(TLists, AppendAddsClonesForTheNewOwnerFromAnIndex) {
    TVLETestBox* Source = Make<TVLETestBox>("Source");
    TVLETestBox* Target = Make<TVLETestBox>("Target");
    New<TVLETestPinPoint>(Source, "A");
    New<TVLETestPinPoint>(Source, "B");
    New<TVLETestPinPoint>(Source, "C");
    TVLEPinPointList List;
    // Starting at the count, 3, leaves nothing to copy.
    List.Append(Target, Source->GetAllPins(), 3);
    EXPECT_EQ(List.GetCount(), 0);
    // Starting at 1 skips A and clones B and C. The clones enter Target's own pins, while Source
    // keeps its three.
    List.Append(Target, Source->GetAllPins(), 1);
    ASSERT_EQ(List.GetCount(), 2);
    EXPECT_EQ(List.GetItem(0)->GetName(), "B");
    EXPECT_EQ(List.GetItem(0)->GetOwner(), Target);
    EXPECT_EQ(Source->GetAllPins()->GetCount(), 3);
    EXPECT_EQ(Target->GetAllPins()->GetCount(), 2);
}

TEST_F(TLists, TypedPinListsMirrorIntoTheBoxAndTheVisibleObjects) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLEPinPointList BoxPins;
    TVLEVisibleObjectsList Visible;
    // The lists form a chain: Sinks reports to InnerPins, which reports to BoxPins. Both typed
    // lists also enter each point in Visible, so one point filed through Sinks counts there twice.
    // The last argument is ownership, which only Sinks has.
    TVLEPinPointListEx InnerPins(&Visible, &BoxPins, false);
    // Held by pointer so that it can be destroyed before the lists it refers to.
    auto Sinks = std::make_unique<TVLEPinPointListEx>(&Visible, &InnerPins, true);
    TVLETestPinPoint* P = New<TVLETestPinPoint>(Box, "P");
    TVLETestPinPoint* Q = New<TVLETestPinPoint>(Box, "Q");
    auto InStep = [&](int32_t ASinks, int32_t AInner, int32_t ABox, int32_t AVisible) {
        EXPECT_EQ(Sinks->GetCount(), ASinks);
        EXPECT_EQ(InnerPins.GetCount(), AInner);
        EXPECT_EQ(BoxPins.GetCount(), ABox);
        EXPECT_EQ(Visible.GetCount(), AVisible);
    };
    Sinks->Add(P);
    InStep(1, 1, 1, 2);
    Sinks->Add(P);  // a second filing changes nothing
    InStep(1, 1, 1, 2);
    Sinks->Add(Q);
    InStep(2, 2, 2, 4);
    // Removal goes up the whole chain: P leaves the three pin lists, and its two visible entries
    // go as well.
    EXPECT_TRUE(Sinks->Remove(P));
    InStep(1, 1, 1, 2);
    // P has already left, so the call reports false and must not disturb the lists above, which
    // still hold Q.
    EXPECT_FALSE(Sinks->Extract(P));
    InStep(1, 1, 1, 2);
    EXPECT_TRUE(Sinks->Extract(Q));
    InStep(0, 0, 0, 0);
    Sinks->Add(P);
    Sinks->Add(Q);
    Sinks->Delete(0);  // frees P
    InStep(1, 1, 1, 2);
    EXPECT_FALSE(Box->GetAllPins()->ContainsItem(P));
    // Clearing frees the owned points and their visible entries; the lists above keep theirs.
    Sinks->Clear();
    // Q had two visible entries; the one from Sinks is gone and the one from InnerPins remains.
    InStep(0, 1, 1, 1);
    // The entries left above refer to the freed Q, so these lists are emptied without reading
    // them.
    InnerPins.Clear();
    BoxPins.Clear();
    Sinks.reset();
    EXPECT_EQ(Box->GetAllPins()->GetCount(), 0);
}

TEST_F(TLists, GraphContainersSubscribeEveryAddAndRemoveByBox) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestBox* Other = Make<TVLETestBox>("Other");
    TVLETestPinPoint* A = New<TVLETestPinPoint>(Box, "A");
    TVLETestPinPoint* B = New<TVLETestPinPoint>(Other, "B");
    TVLETestPinPoint* C = New<TVLETestPinPoint>(Box, "C");
    // The graph's own container subscribed the point when it was made.
    EXPECT_EQ(A->SubscribeCount, 1);
    TVLEPinPointListContainer<TVLETestPinPoint> Container;
    Container.Add(A);
    // The second Add subscribes again, 1 + 2 = 3, but the point is stored once, as the count of 3
    // for A, B and C shows.
    Container.Add(A);
    EXPECT_EQ(A->SubscribeCount, 3);
    Container.Add(B);
    Container.Add(C);
    EXPECT_EQ(Container.GetCount(), 3);
    EXPECT_EQ(Container.GetItem(1), B);
    // A and C belong to this box and leave together; B belongs to the other.
    Container.RemoveForProxy(Box);
    ASSERT_EQ(Container.GetCount(), 1);
    EXPECT_EQ(Container.GetItem(0), B);
    // The graph's own container is separate, so its three points are untouched.
    EXPECT_EQ(Graph->MainAllPins->GetCount(), 3);
}

TEST_F(TLists, GraphContainersFindTheFirstPointOfAPinWhileTheyChange) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestBox* Other = Make<TVLETestBox>("Other");
    TVLBasicPin* Pin = &NewFilter("Filter1")->In;
    TVLETestPinPoint* First = New<TVLETestPinPoint>(Box, "In", 1, false, Pin);
    TVLETestPinPoint* Pinless = New<TVLETestPinPoint>(Box, "Named");
    TVLETestPinPoint* Second = New<TVLETestPinPoint>(Other, "In", 1, false, Pin);
    TVLETestPinPoint* Third = New<TVLETestPinPoint>(Box, "In", 1, false, Pin);
    TVLEPinPointListContainer<TVLETestPinPoint> Container;
    for (TVLETestPinPoint* Point : {First, Pinless, Second, Third})
        Container.Add(Point);
    EXPECT_EQ(Container.Find(Pin), First);
    // Null is a valid key here and finds the first point without a pin.
    EXPECT_EQ(Container.Find(nullptr), Pinless);
    EXPECT_TRUE(Container.Extract(First));
    EXPECT_FALSE(Container.Remove(First));
    // With First out, the next point of that pin in list order answers.
    EXPECT_EQ(Container.Find(Pin), Second);
    // Going to the end costs First its priority: the order is now Pinless, Second, Third, First.
    Container.Add(First);  // now last
    EXPECT_EQ(Container.Find(Pin), Second);
    Container.RemoveForProxy(Other);
    EXPECT_EQ(Container.Find(Pin), Third);
    // Only Pinless, Third and First are left, so index 1 is Third.
    Container.Delete(1);
    EXPECT_EQ(Container.Find(Pin), First);
    EXPECT_TRUE(Container.Remove(First));
    EXPECT_EQ(Container.Find(Pin), nullptr);
    Container.Add(Second);
    // The search must forget Second too, not just the list.
    Container.Clear();
    EXPECT_EQ(Container.Find(Pin), nullptr);
    EXPECT_FALSE(Container.ContainsPoint(Pinless));
}

TEST_F(TLists, LinkListUnlinksEveryLinkOfAPointThenDisconnectsTheFarEnds) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestPinPoint* Out = New<TVLETestPinPoint>(Box, "Out", 0);
    TVLETestPinPoint* In1 = New<TVLETestPinPoint>(Box, "In1");
    TVLETestPinPoint* In2 = New<TVLETestPinPoint>(Box, "In2");
    TVLETestPinPoint* In3 = New<TVLETestPinPoint>(Box, "In3");
    TVLELinkList& Links = *Graph->FLinksList;
    TVLELink* L1 = New<TVLELink>(Out, In1);
    TVLELink* L2 = New<TVLELink>(In2, Out);
    New<TVLELink>(In3, In1);
    // L1 was filed when it was made, so adding it again keeps the count at 3.
    Links.Add(L1);
    EXPECT_EQ(Links.GetCount(), 3);
    // A pair is found whichever way round it is asked: L1 was made from Out to In1.
    EXPECT_TRUE(Links.Contains(In1, Out));
    EXPECT_EQ(Links.GetLink(Out, In2), L2);
    // Only the end point counts here. L1 also touches Out but begins there, so L2 is the answer.
    EXPECT_EQ(Links.GetLinkByEnd(Out), L2);
    EXPECT_EQ(Links.GetLinkByPoint(In2), L2);
    Links.UnlinkPoint(Out);
    EXPECT_EQ(Links.GetCount(), 1);
    // In1 is also linked to In3, but it is told only about the point that was unlinked.
    EXPECT_EQ(In1->DisconnectedFrom, std::vector<TVLEPinProxyPoint*>{Out});
    EXPECT_EQ(In2->DisconnectedFrom, std::vector<TVLEPinProxyPoint*>{Out});
    EXPECT_TRUE(In3->DisconnectedFrom.empty());
}

TEST_F(TLists, LinkListUnlinkFreesOnlyTheFirstOfTwinLinks) {
    TVLETestBox* Box = Make<TVLETestBox>("Box");
    TVLETestPinPoint* A = New<TVLETestPinPoint>(Box, "A", 0);
    TVLETestPinPoint* B = New<TVLETestPinPoint>(Box, "B");
    New<TVLELink>(A, B);
    // Joins the same two points with the arguments the other way round, so the pair now has two
    // links.
    TVLELink* Second = New<TVLELink>(B, A);
    // The pair matches both links regardless of order, and the one filed first is freed.
    Graph->FLinksList->Unlink(B, A);
    ASSERT_EQ(Graph->FLinksList->GetCount(), 1);
    EXPECT_EQ(Graph->FLinksList->GetItem(0), Second);
    EXPECT_TRUE(Graph->FLinksList->Contains(A, B));
    TVLELinkList Other;
    // The link exists but is not in this list, so its pins keep it.
    Other.RemoveForce(Second);  // absent: nothing
    EXPECT_EQ(A->Links.GetCount(), 1);
    // An owned list lets go of a link by disconnecting it from its owner, which frees it.
    A->Links.RemoveForce(Second);
    // Letting go at one pin clears the link from the graph's list and from the other pin too.
    EXPECT_EQ(Graph->FLinksList->GetCount(), 0);
    EXPECT_FALSE(Graph->FLinksList->Contains(B, A));
    EXPECT_EQ(B->Links.GetCount(), 0);
}

TEST_F(TLists, ContainedComponentsSortByOwnedIndexThoseWithoutLast) {
    TVLEComponentsList List;
    // The number is the place in the owner's items; -1 marks a component without one. The rows are
    // shuffled so that the sort has work to do.
    const std::pair<const char*, int> Components[] = {
        {"C", 2}, {"Plain1", -1}, {"A", 0}, {"Plain2", -1}, {"B", 1}};
    for (const auto& [Name, Index] : Components) {
        TComponent* Component = nullptr;
        if (Index >= 0) {
            TVLTestComponent* Owned = NewComponent(Name);
            SetOwnedComponent(Owned, Owned->GetItems(), Index);
            Component = Owned;
        } else {
            Component = NewFilter(Name);  // not an owned component
        }
        List.Add(Make<TVLETestComponentBox>(Component, true));
    }
    // Places 0, 1 and 2 come first in order, and the two without a place follow in the order they
    // were added.
    List.Sort();
    std::string Order;
    for (int32_t I = 0; I < List.GetCount(); ++I)
        Order += List.GetCompItem(I)->GetName() + " ";
    EXPECT_EQ(Order, "A B C Plain1 Plain2 ");
}

}  // namespace
