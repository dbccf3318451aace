#include <algorithm>

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Dialogs.h"

// Changing a pin list's pin count from its group: the count lives in a property of the component
// (named by the list property's resize attribute) that may drive several lists, or, for a
// settable list, in the list itself.

namespace {
const char* const KDeleteConnectedPin = "Do you want to delete the connected pin and lose the connections?";

void WriteCount(TComponent* AComponent, const std::string& AProperty, int32_t ASize) {
    const TPropInfo* Prop = FindProp(AComponent->ClassInfo(), AProperty);
    if (Prop == nullptr) return;
    if (Prop->GetKind() == tkClass) {
        auto* Collection = dynamic_cast<TCollection*>(Prop->GetObject(AComponent));
        if (Collection == nullptr) return;
        while (Collection->GetCount() < ASize)
            Collection->Add();
        while (Collection->GetCount() > ASize)
            Collection->Delete(Collection->GetCount() - 1);
        return;
    }
    Prop->SetOrd(AComponent, ASize);
}
}  // namespace

bool TVLEPinListProxy::IsResizable() {
    if (!FResizePropertyPopulated) {
        FResizePropertyPopulated = true;
        // Made for every list, the settable ones too: resizing walks it.
        FResizeRelatedPinLists = TArrayList<TVLBasicPinList*>::Create();
        FResizeRelatedPinLists->Add(FPinList);
        TComponent* Component = FComponent->GetComponent();
        if (dynamic_cast<TVLPinListOwner*>(FPinList) == nullptr && Component != nullptr) {
            const TPropInfo* ListProp = FindProp(Component->ClassInfo(), FPinList->GetListName());
            if (const auto* Attribute = GetAttribute<TVLResizePropertyAttribute>(ListProp))
                FResizeProperty = Attribute->GetPropertyName();
            if (!FResizeProperty.empty())
                for (const TPropInfo* Prop : GetPropList(Component->ClassInfo())) {
                    TClass PropClass = Prop->GetKind() == tkClass ? Prop->GetPropClass() : nullptr;
                    if (PropClass == nullptr || !PropClass->InheritsFrom(ClassOf<TVLPinList>())) continue;
                    const auto* Attribute = GetAttribute<TVLResizePropertyAttribute>(Prop);
                    if (Attribute == nullptr || !SameText(Attribute->GetPropertyName(), FResizeProperty))
                        continue;
                    if (auto* List = dynamic_cast<TVLBasicPinList*>(Prop->GetObject(Component)))
                        FResizeRelatedPinLists->Add(List);
                }
        }
    }
    return dynamic_cast<TVLPinListOwner*>(FPinList) != nullptr || !FResizeProperty.empty();
}

void TVLEPinListProxy::AutoResize(int32_t ASize) {
    const int32_t Old = FPinList->GetPinCount();
    IsResizable();
    int32_t Keep = 0;
    for (int32_t I = 0; I < FResizeRelatedPinLists->GetCount(); ++I) {
        TVLBasicPinList* List = FResizeRelatedPinLists->GetItem(I);
        for (int32_t Index = List->GetPinCount() - 1; Index >= ASize; --Index)
            if (List->GetPinAt(Index)->GetIsConnected()) {
                Keep = std::max(Keep, Index + 1);
                break;
            }
    }
    if (ASize < Keep && MessageDlg(KDeleteConnectedPin, mtWarning, mbYes | mbNo, 0) != mrYes) ASize = Keep;
    TComponent* Component = FComponent->GetComponent();
    if (!FResizeProperty.empty() && Component != nullptr)
        WriteCount(Component, FResizeProperty, ASize);
    else if (auto* Owner = dynamic_cast<TVLPinListOwner*>(FPinList);
             FResizeProperty.empty() && Owner != nullptr)
        Owner->SetPinCount(ASize);
    FComponent->AssignPins();
    FComponent->CalculateSize();
    if (FPinList->GetPinCount() != Old) FGraph->GraphModified();
    FGraph->TryAddUndo(TVLEUndoKind::Modified, "Modified");
    FGraph->FUpdater->FDesignerIntf->RefreshView();
}
