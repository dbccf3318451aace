/*
 * Checks what a TValue can be turned back into. Objects and interfaces convert only to types they
 * really support, and a mismatch raises EInvalidCast. An empty value gives null where the target
 * type has a null.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Value.h"

namespace {

class TBase : public TObject {};
class TDerived : public TBase {};
class TOther : public TObject {};

class IThing : public virtual IInterface {};
class IUnrelated : public virtual IInterface {};
class TThing : public TInterfacedObject, public IThing {
public:
    // Wraps the new object at once, so its lifetime is governed by the reference count from the
    // start.
    static IPtr<IThing> Create() { return IPtr<IThing>(new TThing()); }
};

TEST(Value, ObjectsConvertToTheirClassesOnly) {
    TDerived Derived;
    TValue V = TValue::From(&Derived);
    EXPECT_EQ(V.AsType<TBase*>(), &Derived);
    EXPECT_EQ(V.AsType<TDerived*>(), &Derived);
    EXPECT_THROW(V.AsType<TOther*>(), EInvalidCast);
    EXPECT_THROW(V.AsType<IPtr<IThing>>(), EInvalidCast);
    EXPECT_THROW(V.AsType<int>(), EInvalidCast);
}

TEST(Value, InterfacesConvertToSupportedInterfacesOnly) {
    IPtr<IThing> Thing = TThing::Create();
    TValue V = TValue::From(Thing);
    EXPECT_TRUE(V.AsType<IPtr<IThing>>() == Thing);
    EXPECT_THROW(V.AsType<IPtr<IUnrelated>>(), EInvalidCast);
    EXPECT_THROW(V.AsType<TBase*>(), EInvalidCast);
}

TEST(Value, EmptyAndNullGiveNull) {
    EXPECT_EQ(TValue().AsType<TBase*>(), nullptr);
    EXPECT_FALSE(TValue().AsType<IPtr<IThing>>());
    // With no object there is no class to check, so a null TBase pointer converts even to the
    // derived class.
    EXPECT_EQ(TValue::From(static_cast<TBase*>(nullptr)).AsType<TDerived*>(), nullptr);
    // An int has no null to stand for emptiness, so this raises.
    EXPECT_THROW(TValue().AsType<int>(), EInvalidCast);
}

TEST(Value, Ordinals) {
    EXPECT_EQ(TValue::From(42).AsType<int>(), 42);
    EXPECT_EQ(TValue::From(-7).AsOrdinal(), -7);
}

}  // namespace
