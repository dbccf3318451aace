/*
 * Carries out what a user does on a designed form and tells the listeners. Each change of
 * selection that sends a notice goes through ChangeSelection, which stores the new list before
 * notifying, while inserting, deleting and renaming a component end in Modified. Listeners run
 * while a method is still at work, so the notifying methods hold a counted reference to the
 * designer until they return. After Forget the component operations raise, because they need the
 * root.
 */
#include "platform/ide/IdeDesigner.h"

#include <algorithm>

#include "platform/ide/IdeModules.h"
#include "platform/ide/VLDesignSelectionsList.h"
#include "platform/rtl/Exceptions.h"

namespace ide {

void TIDEDesigner::GetSelections(IDesignerSelections* AList) {
    if (AList == nullptr) return;
    for (TPersistent* P : FSelection)
        AList->Add(P);
}

void TIDEDesigner::SetSelections(IDesignerSelections* AList) {
    std::vector<TPersistent*> Items;
    if (AList)
        for (int32_t I = 0; I < AList->GetCount(); ++I)
            Items.push_back(AList->Get(I));
    // A null AList arrives here as an empty list and so clears the selection.
    ChangeSelection(std::move(Items));
}

void TIDEDesigner::SelectComponent(TPersistent* AInstance) {
    ChangeSelection(AInstance ? std::vector<TPersistent*>{AInstance} : std::vector<TPersistent*>{});
}

void TIDEDesigner::NoSelection() {
    ChangeSelection({});
}

void TIDEDesigner::ChangeSelection(std::vector<TPersistent*> ASelection) {
    FSelection = std::move(ASelection);
    IPtr<TIDEDesigner> Self(this);
    // Listeners get a list built for this notice, so adding to it leaves FSelection as it is.
    auto List = TVLDesignerSelectionList::Create();
    for (TPersistent* P : FSelection)
        List->Add(P);
    NotifyDesignNotifications([&](IDesignNotification* N) { N->SelectionChanged(this, List.get()); });
}

void TIDEDesigner::Modified() {
    IPtr<TIDEDesigner> Self(this);
    if (FModule) {
        for (TIDEEditor* E : FModule->EditorsFormFirst()) {
            E->SetModified(true);
            E->Notify<IOTANotifier>([](IOTANotifier* N) { N->Modified(); });
        }
    }
    NotifyDesignNotifications([&](IDesignNotification* N) { N->ItemsModified(this); });
}

IPtr<IDesigner> TIDEDesigner::QueryDesigner() {
    return Available && FRoot ? IPtr<IDesigner>(this) : nullptr;
}

TComponent* TIDEDesigner::CheckedComponent(TComponent* AComponent) const {
    if (FRoot == nullptr) throw Exception("The module is closed");
    // Only components owned directly by the root pass; the root itself is refused.
    if (AComponent == nullptr || AComponent->GetOwner() != FRoot)
        throw Exception("The component is not on the designed form");
    return AComponent;
}

TComponent* TIDEDesigner::InsertComponent(TClass AClass, const std::string& AName) {
    if (FRoot == nullptr) throw Exception("The module is closed");
    if (AClass == nullptr) throw Exception("No component class");
    if (FRoot->FindComponent(AName)) throw Exception("A component named " + AName + " already exists");
    // The root owns the new component from here on, so each failure below must free it or it would
    // stay on the form.
    TObject* Made = AClass->Create(FRoot);
    auto* Component = dynamic_cast<TComponent*>(Made);
    if (Component == nullptr) {
        Free(Made);
        throw Exception(AClass->GetName() + " is not a component class");
    }
    try {
        Component->SetName(AName);
    } catch (...) {
        Free(Component);
        throw;
    }
    IPtr<TIDEDesigner> Self(this);
    NotifyDesignNotifications([&](IDesignNotification* N) { N->ItemInserted(this, Component); });
    Modified();
    return Component;
}

void TIDEDesigner::DeleteComponent(TComponent* AComponent) {
    CheckedComponent(AComponent);
    IPtr<TIDEDesigner> Self(this);
    // Deselecting comes first, so that the selection never holds a freed pointer. With A and B
    // selected, deleting A sends SelectionChanged with B, then ItemDeleted while A is still alive,
    // then frees A.
    if (std::find(FSelection.begin(), FSelection.end(), AComponent) != FSelection.end()) {
        std::vector<TPersistent*> Rest;
        for (TPersistent* P : FSelection)
            if (P != AComponent) Rest.push_back(P);
        ChangeSelection(std::move(Rest));
    }
    NotifyDesignNotifications([&](IDesignNotification* N) { N->ItemDeleted(this, AComponent); });
    Free(AComponent);
    Modified();
}

void TIDEDesigner::RenameComponent(TComponent* AComponent, const std::string& ANewName) {
    CheckedComponent(AComponent);
    // Copied before SetName, since the component no longer knows its old name afterwards.
    const std::string OldName = AComponent->GetName();
    AComponent->SetName(ANewName);
    IPtr<TIDEDesigner> Self(this);
    if (FModule)
        FModule->GetFormEditor()->Notify<IOTAFormNotifier>(
            [&](IOTAFormNotifier* N) { N->ComponentRenamed(AComponent, OldName, ANewName); });
    Modified();
}

// Sends no notice. QueryDesigner and GetRoot answer nullptr from here on, and Modified no longer
// reaches any editors.
void TIDEDesigner::Forget() {
    FRoot = nullptr;
    FModule = nullptr;
    FSelection.clear();
}

}  // namespace ide
