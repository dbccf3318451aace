/*
 * Tests two functions that work in opposite directions on a small published object graph:
 * VLEGetPropertyName searches from a root for an object and writes its path, and VLEGetObjectProp
 * follows a path to an object. The classes at the top supply the shapes that matter: nested
 * collections, a cycle, a getter that can throw, and nil references. Their VL_CLASS tables publish
 * the members, and the order of the entries decides which path a search reports. The fixture
 * builds a fresh graph for each test, and the last test checks that lookups inside a burst give
 * the same answers from a single walk.
 */
#include "graph/VLEditorGraphPropertyPaths.h"

#include <gtest/gtest.h>

#include "platform/rtl/RQPersistentCollection.h"

namespace {

class TPPLeaf : public TPersistent {};

class TPPNested : public TPersistent {
public:
    TPPLeaf Inner;
};

class TPPRQItem : public TRQPersistent {
public:
    TPPLeaf Name;
};

// An item with a nested collection of its own kind, so that object graphs can be deep.
class TPPItem : public TCollectionItem {
public:
    explicit TPPItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
    // Published as Trap, ahead of Name and Children in the class table, so a throw here comes
    // before either of them is read. Reads counts calls, failing ones included, which shows how
    // often a walk visited the item; it is mutable because the getter is const.
    TPPLeaf* GetTrap() const {
        ++Reads;
        if (Fail) throw Exception("read failed");
        return nullptr;
    }
    bool Fail = false;
    mutable int Reads = 0;
    TPPLeaf Name;
    TCollection Children{ClassOf<TPPItem>(), this};
};

// An item leading back to its own collection: the object graph is cyclic.
class TPPLoop : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    TCollection* GetBack() const { return GetCollection(); }
};

// The root of the searches. Its table order, not the field order, counts: Nil comes ahead of the
// objects, and Shared comes after Items but before Loops.
class TPPHolder : public TComponent {
public:
    using TComponent::TComponent;
    int GetCount() const { return 0; }
    void SetCount(int) {}

    TPPLeaf Direct;
    TPPNested Plain;
    TCollection Items{ClassOf<TPPItem>(), this};
    TRQTypedBasicPersistentCollection<TPPRQItem> RQItems;
    TCollection Loops{ClassOf<TPPLoop>(), this};
    TPPLeaf* Nil = nullptr;
    // Nil until a test points it at an object that is also reachable through Items, giving that
    // object two routes.
    TPPLeaf* Shared = nullptr;
};

}  // namespace

// clang-format off
VL_CLASS(TPPLeaf, TPersistent) VL_END_CLASS
VL_CLASS(TPPNested, TPersistent)
    VL_PROP_OBJECT(Inner, Inner)
VL_END_CLASS
VL_CLASS(TPPRQItem, TRQPersistent)
    VL_PROP_OBJECT(Name, Name)
VL_END_CLASS
VL_CLASS(TPPItem, TCollectionItem)
    VL_PROP_OBJECT(Trap, GetTrap)
    VL_PROP_OBJECT(Name, Name)
    VL_PROP_OBJECT(Children, Children)
VL_END_CLASS
VL_CLASS(TPPLoop, TCollectionItem)
    VL_PROP_OBJECT(Back, GetBack)
VL_END_CLASS
VL_CLASS(TPPHolder, TComponent)
    VL_PROP_INT(Count, GetCount, SetCount)
    VL_PROP_OBJECT(Nil, Nil)
    VL_PROP_OBJECT(Direct, Direct)
    VL_PROP_OBJECT(Plain, Plain)
    VL_PROP_OBJECT(Items, Items)
    VL_PROP_OBJECT(RQItems, RQItems)
    VL_PROP_OBJECT(Shared, Shared)
    VL_PROP_OBJECT(Loops, Loops)
VL_END_CLASS
    // clang-format on

    namespace {
    class PropertyPaths : public testing::Test {
    protected:
        // Leaves four items, two RQ items, two loops and one child under item 1; the paths and
        // indexes expected in the tests rely on these counts.
        PropertyPaths() {
            for (int I = 0; I < 4; ++I)
                H->Items.Add();
            H->RQItems.Add();
            H->RQItems.Add();
            Item(1)->Children.Add();
            H->Loops.Add();
            H->Loops.Add();
        }
        TPPItem* Item(int AIndex) { return static_cast<TPPItem*>(H->Items.GetItem(AIndex)); }
        std::string PathOf(TPersistent* AObject, bool AFound = true) {
            // Starts as a value no search yields, so a failed search must have cleared the string
            // for the caller to see "".
            std::string Path = "unset";
            EXPECT_EQ(VLEGetPropertyName(H.get(), AObject, Path), AFound);
            return Path;
        }

        std::unique_ptr<TPPHolder, TFreeDeleter> H{New<TPPHolder>(nullptr)};
    };

}  // namespace

TEST_F(PropertyPaths, NamesObjectsThroughPropertiesAndCollectionItems) {
    auto* Grandchild = static_cast<TPPItem*>(Item(1)->Children.GetItem(0));
    const std::pair<TPersistent*, std::string> Cases[] = {
        {&H->Direct, "Direct"},
        {Item(0), "Items[0]"},
        {&Item(2)->Name, "Items[2].Name"},
        {&Grandchild->Name, "Items[1].Children[0].Name"},
        {&H->Items, "Items"},  // the collection itself, not an item path
        {H->RQItems.GetItem(1), "RQItems[1]"},
        {&H->RQItems.GetItem(0)->Name, "RQItems[0].Name"},
    };
    for (const auto& [Object, Expected] : Cases)
        EXPECT_EQ(PathOf(Object), Expected);
}

TEST_F(PropertyPaths, FindsNothingThroughPlainObjectsOrForNil) {
    TPPLeaf Stranger;
    // The search does not enter Plain, since it is neither a collection nor an item, although
    // following "Plain.Inner" as a path does reach this object.
    EXPECT_EQ(PathOf(&H->Plain.Inner, false), "");
    EXPECT_EQ(PathOf(&Stranger, false), "");
    // A nil object would match the first property that holds nil.
    EXPECT_EQ(PathOf(nullptr, false), "");
    std::string Path = "unset";
    EXPECT_FALSE(VLEGetPropertyName(nullptr, &H->Direct, Path));
    EXPECT_EQ(Path, "");
}

TEST_F(PropertyPaths, TheFirstRouteInPropertyOrderWins) {
    // The leaf is now reachable as "Items[3].Name" and as "Shared". Items is published first, so
    // its longer path is the answer.
    H->Shared = &Item(3)->Name;
    EXPECT_EQ(PathOf(&Item(3)->Name), "Items[3].Name");
}

TEST_F(PropertyPaths, CyclicAndVeryDeepGraphsEndTheSearch) {
    // Every loop item leads back to its collection, so the walk meets them again.
    TPPLeaf Stranger;
    EXPECT_EQ(PathOf(&Stranger, false), "");

    TPPItem* Deep = Item(0);
    // Each Add goes into the collection of the item just made, so the chain ends 40 levels below
    // Items[0]. The object is reachable, yet the search must give up before it.
    for (int Level = 0; Level < 40; ++Level)
        Deep = static_cast<TPPItem*>(Deep->Children.Add());
    EXPECT_EQ(PathOf(&Deep->Name, false), "");
}

TEST_F(PropertyPaths, AFailingReadEndsOnlyItsOwnLevel) {
    // Trap throws before Name is read, so item 0 hides its own leaf, while the walk of Items
    // carries on to item 2.
    Item(0)->Fail = true;
    EXPECT_EQ(PathOf(&Item(0)->Name, false), "");
    EXPECT_EQ(PathOf(&Item(2)->Name), "Items[2].Name");
}

TEST_F(PropertyPaths, FollowsPaths) {
    TCollection* Items = &H->Items;
    // Names match in any case, blanks around an index are allowed and the closing bracket may be
    // missing. After a collection, "_3" or a name with "[3]" also picks item 3, "_x" falls back to
    // item 0, and a name without an index gives the collection.
    const std::pair<const char*, TObject*> Cases[] = {
        {"Direct", &H->Direct},
        {"direct", &H->Direct},
        {"Items[ 2 ]", Item(2)},
        {"Items[1", Item(1)},
        {"Items[1].Name", &Item(1)->Name},
        {"items[1].children[0]", Item(1)->Children.GetItem(0)},
        {"Plain.Inner", &H->Plain.Inner},
        {"RQItems[1]", H->RQItems.GetItem(1)},
        {"RQItems[0].Name", &H->RQItems.GetItem(0)->Name},
        {"Items._3", Item(3)},
        {"Items.[3]", Item(3)},
        {"Items.Anything[3]", Item(3)},
        {"Items._x", Item(0)},
        {"Items.Other", Items},
        {"Nil.Anything", nullptr},
        // A last segment that leads nowhere gives the instance itself.
        {"Missing", H.get()},
        {"", H.get()},
        {"Count", H.get()},
        {"Items[9]", H.get()},
        {"Items[x]", H.get()},
        {"Items[0x1]", H.get()},
        {"Items[99999999999]", H.get()},
        {"Direct[0]", H.get()},
        {"Items[1].Missing", Item(1)},
    };
    for (const auto& [Path, Expected] : Cases)
        EXPECT_EQ(VLEGetObjectProp(H.get(), Path), Expected) << Path;
    EXPECT_EQ(VLEGetObjectProp(nullptr, "Direct"), nullptr);
}

// The same faults that yield the instance in a last segment raise when more path follows:
// "Direct[0]" returns the holder, but "Direct[0].Name" throws. An unknown or non-object property
// gives EPropertyError, a bad index EListError.
TEST_F(PropertyPaths, FaultsBeforeTheLastSegmentRaise) {
    EXPECT_THROW(VLEGetObjectProp(H.get(), "Missing.Name"), EPropertyError);
    EXPECT_THROW(VLEGetObjectProp(H.get(), "Count.Name"), EPropertyError);
    EXPECT_THROW(VLEGetObjectProp(H.get(), "Items[9].Name"), EListError);
    EXPECT_THROW(VLEGetObjectProp(H.get(), "Direct[0].Name"), EListError);
}

TEST_F(PropertyPaths, ABurstAnswersAsTheSearchDoesFromOneWalk) {
    H->Shared = &Item(3)->Name;
    Item(0)->Fail = true;
    TPPItem* Deep = Item(2);
    for (int Level = 0; Level < 40; ++Level)
        Deep = static_cast<TPPItem*>(Deep->Children.Add());
    TPPLeaf Stranger;
    std::vector<TPersistent*> Objects = {
        &H->Direct,      &H->Items, &Item(0)->Name, &Item(3)->Name,        &Item(1)->Children,
        &H->Plain.Inner, &Stranger, &Deep->Name,    H->RQItems.GetItem(1), &H->RQItems.GetItem(0)->Name,
        nullptr};
    for (int I = 0; I < 4; ++I)
        Objects.push_back(Item(I));
    // Reference answers, taken one search at a time before any burst exists.
    std::vector<std::pair<bool, std::string>> Searched;
    for (TPersistent* Object : Objects) {
        std::string Path;
        const bool Found = VLEGetPropertyName(H.get(), Object, Path);
        Searched.emplace_back(Found, Path);
    }
    // The searches above also read this item, so the count restarts here to cover the burst alone.
    Item(3)->Reads = 0;
    {
        const TVLEPropertyNameBurst Burst;
        // A nested burst must neither change the answers nor cause a second walk.
        const TVLEPropertyNameBurst Inner;
        for (size_t I = 0; I < Objects.size(); ++I) {
            std::string Path = "unset";
            const bool Found = VLEGetPropertyName(H.get(), Objects[I], Path);
            EXPECT_EQ(std::make_pair(Found, Path), Searched[I]) << I;
        }
    }
    // The item was read in one walk, not once for each object looked up.
    EXPECT_EQ(Item(3)->Reads, 1);
    // After the burst each call searches again and sees changes.
    H->Shared = nullptr;
    // Item 0's leaf was not found during the burst; finding it now shows that no answer from the
    // burst was kept.
    Item(0)->Fail = false;
    EXPECT_EQ(PathOf(&Item(0)->Name), "Items[0].Name");
}
