/*
 * Checks the registry that maps component classes to hosted editor factories. Each test registers
 * factories through the fixture, creates components and asks GetHostedComponentEditors which
 * editors apply, comparing them by name and order. The registry outlives a single test, so the
 * fixture remembers the ids it was given and takes them back in its destructor.
 */
#include "platform/inplace/DunrakInplace.h"

#include <gtest/gtest.h>

#include "platform/inplace/DunrakInplaceHosted.h"

// A two-step class chain, so that a registration for the base can be seen to reach the derived
// class but not a plain TComponent.
class TInplaceBase : public TComponent {
public:
    using TComponent::TComponent;
};
class TInplaceDerived : public TInplaceBase {
public:
    using TInplaceBase::TInplaceBase;
};

// clang-format off
VL_CLASS(TInplaceBase, TComponent) VL_END_CLASS
VL_CLASS(TInplaceDerived, TInplaceBase) VL_END_CLASS
    // clang-format on

    namespace {
    // A null list gives an empty vector, the same as a list without items. Tests that care about
    // the null itself therefore check the returned pointer directly.
    std::vector<std::string> Names(const IPtr<IHostedComponentEditors>& AEditors) {
        std::vector<std::string> Result;
        if (AEditors)
            for (int I = 0; I < AEditors->GetCount(); ++I)
                Result.push_back(AEditors->GetItem(I)->GetEditorName());
        return Result;
    }

    // Registrations that leave with the test.
    class InplaceRegistry : public testing::Test {
    protected:
        // Also runs for ids a test has already unregistered, as the last test does, so
        // unregistering an id twice has to be harmless.
        ~InplaceRegistry() override {
            for (int Id : FIds)
                UnregisterHostedComponentEditor(Id);
        }
        int Register(TClass AClass, THostedEditorFactory AFactory) {
            const int Id = RegisterHostedComponentEditor(AClass, std::move(AFactory));
            FIds.push_back(Id);
            return Id;
        }
        std::vector<int> FIds;
    };

}  // namespace

TEST_F(InplaceRegistry, ClassesOfferEditorsToTheirDescendantsInRegistrationOrder) {
    // Derived is registered first and is therefore listed first for a derived component; a base
    // component gets just the one entry.
    Register(ClassOf<TInplaceDerived>(), HostedEditorFactory({.Name = "Derived"}));
    Register(ClassOf<TInplaceBase>(), HostedEditorFactory({.Name = "Base"}));
    std::unique_ptr<TComponent, TFreeDeleter> Base(New<TInplaceBase>(nullptr));
    std::unique_ptr<TComponent, TFreeDeleter> Derived(New<TInplaceDerived>(nullptr));
    std::unique_ptr<TComponent, TFreeDeleter> Plain(New<TComponent>(nullptr));

    EXPECT_EQ(Names(GetHostedComponentEditors(Base.get(), nullptr, false)), std::vector<std::string>{"Base"});
    EXPECT_EQ(Names(GetHostedComponentEditors(Derived.get(), nullptr, false)),
              (std::vector<std::string>{"Derived", "Base"}));
    // With no matching registration, or no component, the result is null and not an empty list.
    EXPECT_FALSE(GetHostedComponentEditors(Plain.get(), nullptr, false));
    EXPECT_FALSE(GetHostedComponentEditors(nullptr, nullptr, false));
}

TEST_F(InplaceRegistry, FactoriesSeeTheCallAndMayDecline) {
    std::vector<std::pair<TComponent*, bool>> Seen;
    // Records every call before deciding, so a declined call is counted too. Returning null
    // declines, and as this is the sole factory for the class, the whole result is then null.
    Register(ClassOf<TInplaceBase>(), [&](TComponent* AComponent, IBasicDesigner*, bool AIsContained) {
        Seen.emplace_back(AComponent, AIsContained);
        return AIsContained ? nullptr
                            : IPtr<IHostedComponentEditor>(TInplaceHostedEditor::Create({.Name = "E"}));
    });
    std::unique_ptr<TComponent, TFreeDeleter> Base(New<TInplaceBase>(nullptr));

    EXPECT_FALSE(GetHostedComponentEditors(Base.get(), nullptr, true));
    EXPECT_EQ(Names(GetHostedComponentEditors(Base.get(), nullptr, false)), std::vector<std::string>{"E"});
    EXPECT_EQ(Seen, (std::vector<std::pair<TComponent*, bool>>{{Base.get(), true}, {Base.get(), false}}));
}

TEST_F(InplaceRegistry, UnregisteredEditorsAreNoLongerOffered) {
    const int Id = Register(ClassOf<TInplaceBase>(), HostedEditorFactory({.Name = "Gone"}));
    Register(ClassOf<TInplaceBase>(), HostedEditorFactory({.Name = "Kept"}));
    UnregisterHostedComponentEditor(Id);
    // An id that was never handed out must be ignored and leave the other registrations alone.
    UnregisterHostedComponentEditor(12345);
    std::unique_ptr<TComponent, TFreeDeleter> Base(New<TInplaceBase>(nullptr));
    EXPECT_EQ(Names(GetHostedComponentEditors(Base.get(), nullptr, false)), std::vector<std::string>{"Kept"});
    // A null class or an empty factory is refused with id 0. These calls bypass Register, so that
    // 0 does not end up among the ids to take back.
    EXPECT_EQ(RegisterHostedComponentEditor(nullptr, HostedEditorFactory({})), 0);
    EXPECT_EQ(RegisterHostedComponentEditor(ClassOf<TInplaceBase>(), {}), 0);
}
