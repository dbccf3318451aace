/*
 * Saves the graph's boxes as a tree of storage items and applies such a tree back to the module.
 * Saving makes a new root and adds one item per box that is not contained, which the box then
 * fills itself. Loading restores each item against the edit root first, then hands it to the box
 * found under its name, and descends into the items of components. Either way the tree last used
 * stays in FCurrentStorage.
 */
#include <typeinfo>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

void SaveProxiesState(TVLEStorageItem* AParent, TVLEBasicSimpleProxyList* AList, bool AIncludeContained) {
    for (int32_t I = 0; I < AList->GetCount(); ++I) {
        TVLEBasicProxi* Box = AList->GetItem(I);
        if (Box->GetIsContained() && !AIncludeContained) continue;
        const std::string Name = Box->GetSaveName();
        // Dereferencing gives typeid the box's dynamic class, so the item class follows what the
        // box really is, not the list's element type.
        TVLEStorageItemClassRef ItemClass = GetStorageItemClassForProxy(typeid(*Box));
        IPtr<IVLEStorageItem> Item = ItemClass->Create(Name, Box);
        AParent->GetItems()->Add(Item);
        Box->SaveState(Item->Instance());
    }
}

// More than a getter: each call builds a new tree and replaces FCurrentStorage, which is all
// ClearDiagram calls it for.
IPtr<IVLEStorageItem> TVLEGraph::GetStorage() {
    IPtr<IVLEStorageItem> Root = TVLEUnitStorageItem::ClassRef()->CreateLoad(ExtractFileName(ModuleName));
    FCurrentStorage = Root;
    SaveProxiesState(Root->Instance(), FProxiesList.get(), false);
    return Root;
}

void TVLEGraph::LoadFromStorage(const IPtr<IVLEStorageItem>& ARoot) {
    FCurrentStorage = ARoot;
    // A graph without a designer still loads its placement.
    IVLEDesignerInterface* Designer = FUpdater->FDesignerIntf.get();
    {
        TVLEUpdateGuard Update(*this);
        if (Designer != nullptr) Designer->BeginUpdate();
        try {
            BeginGlobalLoading();
            try {
                LoadItems(FUpdater->GetEditRoot(), ARoot);
            } catch (...) {
                // Loading ends before the designer's update does, the reverse of how they began;
                // the outer handler also covers a throw from the EndGlobalLoading below.
                EndGlobalLoading();
                throw;
            }
            EndGlobalLoading();
        } catch (...) {
            if (Designer != nullptr) Designer->EndUpdate();
            throw;
        }
        if (Designer != nullptr) Designer->EndUpdate();
    }
    FNeedsSnapshot = true;
}

// AComponent is the parent of this level: for a component A at the top, A is restored with the
// edit root as parent and A's children with A.
void TVLEGraph::LoadItems(TComponent* AComponent, const IPtr<IVLEStorageItem>& AItem) {
    if (!AItem) return;
    const IPtr<IVLEStorageItemsList>& Children = AItem->Instance()->GetItems();
    for (int32_t I = 0; I < Children->GetCount(); ++I) {
        // Each child on its own: a bad one is reported and the others still load.
        try {
            TVLEStorageItem* Child = Children->GetItem(I)->Instance();
            Child->Restore(FUpdater->GetEditRoot(), AComponent, FMode);
            const std::string Kind = Child->GetTypeName();
            if (!IsBoxStorageKind(Kind)) continue;
            // Looked up only after Restore, so that a box appearing during it is found as well.
            TVLESelectableObject* Box = GetComponentByName(Child->GetName());
            if (Box == nullptr) continue;
            Box->LoadState(Child);
            if (Kind == "COMPONENT")
                if (auto* Component = dynamic_cast<TVLEComponent*>(Box))
                    LoadItems(Component->GetComponent(), Children->GetItem(I));
        } catch (const Exception& E) {
            if (FOnError) FOnError(E.GetMessage());
        }
    }
}

TVLESelectableObject* TVLEGraph::GetComponentByName(const std::string& Name) {
    for (int32_t I = 0; I < FProxiesList->GetCount(); ++I) {
        TVLEBasicProxi* Box = FProxiesList->GetItem(I);
        if (Box->GetName() == Name && !Box->GetIsContained()) return Box;
    }
    return nullptr;
}
