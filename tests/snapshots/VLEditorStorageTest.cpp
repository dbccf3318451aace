/*
 * Tests the storage items that hold a drawing as a tree of named nodes, each with an ordered list
 * of name and value pairs and a list of child items. Small trees built by two helpers are compared
 * for equality, while other tests cover the value list alone, the registry that finds an item
 * class by kind name or box type, and the parsing of stored numbers. The registry is shared state,
 * so its test clears it before and after use.
 */
#include "snapshots/VLEditorStorage.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

IPtr<IVLEStorageItem> Node(TVLEStorageItemClassRef AClass, const std::string& AName,
                           std::initializer_list<std::pair<const char*, int32_t>> AValues = {}) {
    IPtr<IVLEStorageItem> Result = AClass->CreateLoad(AName);
    for (const auto& [Name, Value] : AValues)
        Result->Instance()->GetValues().Add(Name, Value);
    return Result;
}

// Builds a unit holding a component that holds another. Only the innermost X varies, so two trees
// with different arguments can be told apart only by a comparison that descends two levels.
IPtr<IVLEStorageItem> Tree(int32_t ASecondX) {
    IPtr<IVLEStorageItem> Root = Node(TVLEUnitStorageItem::ClassRef(), "Unit1");
    IPtr<IVLEStorageItem> Box = Node(TVLEComponentStorageItem::ClassRef(), "Timer1", {{"X", 64}, {"Y", 80}});
    Box->Instance()->GetItems()->Add(Node(TVLEComponentStorageItem::ClassRef(), "Inner1", {{"X", ASecondX}}));
    Root->Instance()->GetItems()->Add(Box);
    return Root;
}

TEST(StorageValues, AddReplacesInPlaceRemovesOnEmptyAndMatchesNamesWithoutCase) {
    TVLEStorageValues Values;
    Values.Add("X", 5);
    Values.Add("Y", 6);
    // Matches the existing X and overwrites its value at index 0, which is why five additions
    // leave four entries.
    Values.Add("x", 7);
    Values.Add("EDITOR", "Grid");
    Values.Add("Flag", true);
    ASSERT_EQ(Values.GetCount(), 4);
    EXPECT_EQ(Values.GetValue(0), "7");
    EXPECT_EQ(Values.GetValueByName("flag"), "TRUE");
    // False is stored as the text FALSE, so the entry stays in the list.
    Values.Add("Flag", false);
    EXPECT_EQ(Values.GetValueByName("Flag"), "FALSE");
    Values.Add("editor", "");
    EXPECT_EQ(Values.GetCount(), 3);
    EXPECT_EQ(Values.GetValueByName("EDITOR"), "");
    Values.Add("Y", -12);
    // Y still has index 1, as the entries are now X, Y and Flag; index 3 below is therefore one
    // past the last.
    EXPECT_EQ(Values.GetValue(1), "-12");
    EXPECT_THROW(Values.GetName(3), EArgumentOutOfRangeException);
}

// If a pair were kept as the text A=B=C and split at its first equals sign, the name would read
// back as A, and adding A afterwards would hit the wrong entry.
TEST(StorageValues, NamesWithAnEqualsSignStayWhole) {
    TVLEStorageValues Values;
    Values.Add("A=B", "C");
    Values.Add("A", "1");
    ASSERT_EQ(Values.GetCount(), 2);
    EXPECT_EQ(Values.GetName(0), "A=B");
    EXPECT_EQ(Values.GetValue(0), "C");
    EXPECT_EQ(Values.GetValueByName("a=b"), "C");
    EXPECT_EQ(Values.GetValueByName("A"), "1");
}

TEST(StorageValues, ARemovedNameAddedAgainGoesLastAndOrderDecidesEquality) {
    TVLEStorageValues Values, Same;
    for (const char* Name : {"A", "B", "C"})
        Values.Add(Name, "1");
    Values.Add("b", "");
    EXPECT_EQ(Values.GetValueByName("B"), "");
    // B has lost its old place between A and C, so the order is now A, C, B. Same is filled in
    // that order to be equal.
    Values.Add("B", "2");
    ASSERT_EQ(Values.GetCount(), 3);
    EXPECT_EQ(Values.GetName(1), "C");
    EXPECT_EQ(Values.GetName(2), "B");
    Same.Add("A", "1");
    Same.Add("C", "1");
    Same.Add("B", "2");
    EXPECT_TRUE(Values == Same);
    // Value and position of this entry stay the same, so the lists can differ only because the
    // replacement also took over the new spelling.
    Same.Add("c", "1");  // the spelling of a name counts
    EXPECT_FALSE(Values == Same);
}

TEST(StorageItem, TreesCompareDeepAndExact) {
    EXPECT_TRUE(Tree(16)->IsEqual(Tree(16)));
    EXPECT_FALSE(Tree(16)->IsEqual(Tree(32)));  // a nested value differs
    EXPECT_FALSE(Tree(16)->IsEqual(nullptr));

    IPtr<IVLEStorageItem> XY = Node(TVLEComponentStorageItem::ClassRef(), "A", {{"X", 1}, {"Y", 2}});
    IPtr<IVLEStorageItem> YX = Node(TVLEComponentStorageItem::ClassRef(), "A", {{"Y", 2}, {"X", 1}});
    EXPECT_FALSE(XY->IsEqual(YX));  // values in another order
    // Name and values agree here, so the item class alone makes the difference.
    EXPECT_FALSE(XY->IsEqual(Node(TVLEDispatcherStorageItem::ClassRef(), "A", {{"X", 1}, {"Y", 2}})));
    // Item names are compared with case, unlike the lookup of value names.
    EXPECT_FALSE(XY->IsEqual(Node(TVLEComponentStorageItem::ClassRef(), "a", {{"X", 1}, {"Y", 2}})));

    IPtr<IVLEStorageItem> Longer = Tree(16);
    // The extra child comes last, so all earlier children match. Both directions are checked
    // because a comparison that walked only its own children would accept the longer tree from the
    // shorter one's side.
    Longer->Instance()->GetItems()->Add(Node(TVLEProxiLabelStorageItem::ClassRef(), "Label1"));
    EXPECT_FALSE(Tree(16)->IsEqual(Longer));
    EXPECT_FALSE(Longer->IsEqual(Tree(16)));
}

TEST(StorageItem, ClassReferencesMakeItemsOfTheirKind) {
    const std::pair<TVLEStorageItemClassRef, const char*> Kinds[] = {
        {TVLEStorageItem::ClassRef(), "UNKNOWN"},
        {TVLEUnitStorageItem::ClassRef(), "UNIT"},
        {TVLERootStorageItem::ClassRef(), "ROOT"},
        {TVLEComponentStorageItem::ClassRef(), "COMPONENT"},
        {TVLEDispatcherStorageItem::ClassRef(), "STATE"},
        {TVLEProxiLabelStorageItem::ClassRef(), "REMOTE_LINK"}};
    for (const auto& [Class, Kind] : Kinds) {
        // Both ways of creating an item through its class reference must give the same kind, and a
        // new item already has a child list, though an empty one.
        IPtr<IVLEStorageItem> Item = Class->Create("Box1", nullptr);
        EXPECT_EQ(Item->Instance()->GetTypeName(), Kind);
        EXPECT_EQ(Item->Instance()->GetName(), "Box1");
        EXPECT_EQ(Item->Instance()->GetItems()->GetCount(), 0);
        EXPECT_EQ(Class->CreateLoad("Box2")->Instance()->GetTypeName(), Kind);
    }
}

struct TBoxA {
    virtual ~TBoxA() = default;
};
// Derives from the other box so that the registry test can show that a derived type finds its own
// entry and not that of its base.
struct TBoxB : TBoxA {};

TEST(StorageRegistry, FindsByExactKindNameAndExactBoxClass) {
    // Entries left by other tests in the same process would otherwise affect the lookups below.
    ClearStorageItemRegistry();
    RegisterStorageItem(typeid(TBoxA), TVLEDispatcherStorageItem::ClassRef());
    RegisterStorageItem(typeid(TBoxB), TVLEComponentStorageItem::ClassRef());
    EXPECT_EQ(GetStorageItemClass("STATE"), TVLEDispatcherStorageItem::ClassRef());
    EXPECT_EQ(GetStorageItemClass("COMPONENT"), TVLEComponentStorageItem::ClassRef());
    // UNIT is a real kind that is merely not registered here, and state differs from a registered
    // kind only in case. Each falls back to the base item class instead of failing.
    for (const char* Unregistered : {"UNIT", "X", "state", ""})
        EXPECT_EQ(GetStorageItemClass(Unregistered), TVLEStorageItem::ClassRef()) << Unregistered;
    EXPECT_EQ(GetStorageItemClassForProxy(typeid(TBoxB)), TVLEComponentStorageItem::ClassRef());
    EXPECT_EQ(GetStorageItemClassForProxy(typeid(int)), TVLEStorageItem::ClassRef());
    ClearStorageItemRegistry();
    EXPECT_EQ(GetStorageItemClass("STATE"), TVLEStorageItem::ClassRef());
}

// Positions may run from -1000000 to 1000000 and sizes from 1 to 100000. The table takes the
// values on both sides of these limits, a number too large for 32 bits, and text that is not
// purely decimal.
TEST(StorageNumbers, AcceptDecimalWithinWhatADrawingHolds) {
    struct TCase {
        const char* Text;
        bool Position;
        int32_t Expected;  // 0 with Valid false: rejected
        bool Valid;
    };
    const TCase Cases[] = {
        {"64", true, 64, true},
        {"-1000000", true, -1000000, true},
        {"1000000", true, 1000000, true},
        {"1000001", true, 0, false},
        {"-1000001", true, 0, false},
        {"1000000000", true, 0, false},
        {"99999999999", true, 0, false},
        {"12a", true, 0, false},
        {"", true, 0, false},
        {" 5", true, 0, false},
        {"$10", true, 0, false},
        {"1", false, 1, true},
        {"100000", false, 100000, true},
        {"0", false, 0, false},
        {"-5", false, 0, false},
        {"100001", false, 0, false},
    };
    for (const TCase& Case : Cases) {
        // The call is wrapped so that it runs inside the checks below, where an exception can be
        // caught. Malformed text and numbers out of range must raise the same exception type.
        auto Parse = [&] {
            return Case.Position ? VLEStoragePosition(Case.Text) : VLEStorageSize(Case.Text);
        };
        if (Case.Valid)
            EXPECT_EQ(Parse(), Case.Expected) << Case.Text;
        else
            EXPECT_THROW(Parse(), EConvertError) << Case.Text;
    }
}

}  // namespace
