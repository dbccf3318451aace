/*
 * Checks runtime type information: property lists, access to properties by name, attributes,
 * ancestry and creation through a class reference. A small chain of test classes is declared first
 * and then registered by macros outside the anonymous namespace. The tests reach the classes
 * through the descriptors that ClassOf returns, and through live objects that look up their own
 * descriptor. One class in the chain has no registration, which shows what such an object answers
 * about itself.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Classes.h"

namespace {

class TShape : public TPersistent {
public:
    int GetWidth() const { return FWidth; }
    void SetWidth(int AValue) { FWidth = AValue; }
    TPersistent Inner;

private:
    VL_PUBLISHED;
    int FWidth = 3;
    // Stays null, so reading its property gives null; that differs from a missing property, which
    // raises.
    TPersistent* FNothing = nullptr;
};

class TBox : public TShape {
public:
    TShape Child;
    // Has no setter and is registered for reading only, so writing the Depth property raises.
    int GetDepth() const { return 7; }
};

// Derives from a registered class but gets no descriptor of its own: its class info is null, not
// that of TBox.
class TUnregistered : public TBox {};

class TWidget : public TComponent {
public:
    using TComponent::TComponent;
};

}  // namespace

// clang-format off
VL_CLASS(TShape, TPersistent)
    VL_PROP_INT(Width, GetWidth, SetWidth)
    VL_PROP_ATTR(Width, TNameAttribute("WIDTH"))
    VL_PROP_OBJECT(Inner, Inner)
    VL_PROP_OBJECT(Nothing, FNothing)
VL_END_CLASS
VL_CLASS(TBox, TShape)
    VL_CLASS_ATTR(TNameAttribute("BOX"))
    VL_PROP_OBJECT(Child, Child)
    VL_PROP_INT_READ(Depth, GetDepth)
VL_END_CLASS
VL_CLASS(TWidget, TComponent) VL_END_CLASS
    // clang-format on

    namespace {
    TEST(TypeInfo, PropertiesListAncestorsFirstInDeclarationOrder) {
        std::vector<std::string> Names;
        for (const TPropInfo* Prop : GetPropList(ClassOf<TBox>()))
            Names.push_back(Prop->GetName());
        // The first three come from TShape and the last two from TBox; each group keeps the order
        // of its registration.
        EXPECT_EQ(Names, (std::vector<std::string>{"Width", "Inner", "Nothing", "Child", "Depth"}));
        EXPECT_TRUE(GetPropList(nullptr).empty());
    }

    TEST(TypeInfo, FindPropIgnoresCaseAndAnswersNullWhenAbsent) {
        const TPropInfo* Prop = FindProp(ClassOf<TBox>(), "cHiLd");
        ASSERT_NE(Prop, nullptr);
        // The lookup ignores case, but the name returned is spelled as registered.
        EXPECT_EQ(Prop->GetName(), "Child");
        EXPECT_EQ(Prop->GetKind(), tkClass);
        EXPECT_EQ(Prop->GetPropClass(), ClassOf<TShape>());
        EXPECT_EQ(FindProp(ClassOf<TBox>(), "Missing"), nullptr);
        EXPECT_EQ(FindProp(nullptr, "Child"), nullptr);
        EXPECT_EQ(FindProp(ClassOf<TShape>(), "Width")->GetKind(), tkInteger);
        EXPECT_EQ(FindProp(ClassOf<TComponent>(), "Name")->GetKind(), tkUString);
    }

    TEST(TypeInfo, ObjectAndOrdinalAccess) {
        TBox Box;
        EXPECT_EQ(GetObjectProp(&Box, "Child"), &Box.Child);
        EXPECT_EQ(GetObjectProp(&Box, "Inner"), &Box.Inner);
        EXPECT_EQ(GetObjectProp(&Box, "Nothing"), nullptr);
        EXPECT_THROW(GetObjectProp(&Box, "Missing"), EPropertyError);
        // Width exists but is an integer, so asking for it as an object raises just as a missing
        // name does.
        EXPECT_THROW(GetObjectProp(&Box, "Width"), EPropertyError);
        try {
            GetObjectProp(&Box, "Missing");
        } catch (const EPropertyError& E) {
            EXPECT_STREQ(E.what(), "Property Missing does not exist");
        }
        // Width is registered for TShape; a TBox reaches it by inheritance, and the name matches
        // in any case.
        SetOrdProp(&Box, "width", 42);
        EXPECT_EQ(Box.GetWidth(), 42);
        EXPECT_EQ(GetOrdProp(&Box, "Width"), 42);
        EXPECT_THROW(SetOrdProp(&Box, "Depth", 1), EPropertyError);  // read-only
        EXPECT_THROW(SetOrdProp(&Box, "Missing", 1), EPropertyError);
        TShape Shape;
        // Child belongs to TBox, and a plain TShape has no such member, so the property checks the
        // object's class before it reads.
        EXPECT_THROW(FindProp(ClassOf<TBox>(), "Child")->GetObject(&Shape), EInvalidCast);
    }

    TEST(TypeInfo, AttributesOfPropertiesAndClasses) {
        const auto* OnProp = GetAttribute<TNameAttribute>(FindProp(ClassOf<TBox>(), "Width"));
        ASSERT_NE(OnProp, nullptr);
        EXPECT_EQ(OnProp->GetName(), "WIDTH");
        EXPECT_EQ(GetAttribute<TNameAttribute>(FindProp(ClassOf<TBox>(), "Child")), nullptr);
        const auto* OnClass = GetAttribute<TNameAttribute>(ClassOf<TBox>());
        ASSERT_NE(OnClass, nullptr);
        EXPECT_EQ(OnClass->GetName(), "BOX");
        EXPECT_EQ(GetAttribute<TNameAttribute>(ClassOf<TShape>()), nullptr);  // not inherited
        // The cast gives the null a type, so the call asks about a property and not about a class.
        EXPECT_EQ(GetAttribute<TNameAttribute>(static_cast<const TPropInfo*>(nullptr)), nullptr);
    }

    TEST(TypeInfo, ClassNamesAndInheritance) {
        TBox Box;
        EXPECT_STREQ(Box.ClassName(), "TBox");
        EXPECT_EQ(Box.ClassType(), ClassOf<TBox>());
        EXPECT_TRUE(Box.InheritsFrom(ClassOf<TShape>()));
        EXPECT_TRUE(Box.InheritsFrom(ClassOf<TObject>()));
        EXPECT_FALSE(Box.InheritsFrom(ClassOf<TComponent>()));
        EXPECT_FALSE(Box.InheritsFrom(nullptr));
        EXPECT_EQ(ClassOf<TBox>()->GetParent(), ClassOf<TShape>());
        EXPECT_EQ(ClassOf<TObject>()->GetParent(), nullptr);
        EXPECT_EQ(TClassDescriptor::FindByName("tbox"), ClassOf<TBox>());
        // Even InheritsFrom(TBox) is false here, although the C++ class does derive from TBox: the
        // answer comes from descriptors, and this object has none.
        TUnregistered Unknown;
        EXPECT_EQ(Unknown.ClassInfo(), nullptr);
        EXPECT_STREQ(Unknown.ClassName(), "");
        EXPECT_FALSE(Unknown.InheritsFrom(ClassOf<TBox>()));
    }

    TEST(TypeInfo, ClassReferenceCreatesTheDerivedClassWithItsOwner) {
        auto* Owner = New<TComponent>(nullptr);
        TClass Class = ClassOf<TWidget>();
        // Called through the class reference, so the static type is only TObject; the dynamic_cast
        // below proves that a TWidget was built.
        TObject* Made = Class->Create(Owner);
        auto* Widget = dynamic_cast<TWidget*>(Made);
        ASSERT_NE(Widget, nullptr);
        EXPECT_EQ(Widget->GetOwner(), Owner);
        EXPECT_EQ(Owner->GetComponent(0), Widget);
        // CanCreate lets a caller ask beforehand; creating such a class anyway raises instead of
        // returning null.
        EXPECT_FALSE(ClassOf<TCollection>()->CanCreate());
        EXPECT_THROW(ClassOf<TCollection>()->Create(), EInvalidCast);
        // Frees the widget too, since it belongs to its owner.
        Free(Owner);
    }

}  // namespace
