/*
 * Forwards the diagram's designer requests to three places: the IDE designer for selection, root
 * and modified notice, the framework's free functions for pins, dispatchers and locks, and the
 * IDE's component and property editors for editing. Selections cross in either direction through a
 * temporary list object. The class keeps no state beyond the designer and its proxy, so the
 * answers are as current as the services behind them.
 */
#include "editor/VLEditorDelphiDesignerIntf.h"

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphPropertyPaths.h"
#include "platform/framework/VLPins.h"
#include "platform/framework/dsn/VLDesignTypes.h"
#include "platform/ide/VLDesignSelectionsList.h"
#include "platform/rtl/Classes.h"

TVLEDelphiDesignerer::TVLEDelphiDesignerer(const IPtr<IDesigner>& ADesigner)
    : FDesigner(ADesigner), FDesignerIntf(TDelegatedDesignerProxy::Create(ADesigner)) {}

bool TVLEDelphiDesignerer::HasDesignerSelection() {
    auto List = TVLDesignerSelectionList::Create();
    FDesigner->GetSelections(List.get());
    return List->GetCount() > 0;
}

TComponent* TVLEDelphiDesignerer::CreateComponent(TClass /*AClass*/) {
    return nullptr;
}

void TVLEDelphiDesignerer::ClearSelection() {
    // With nothing selected the designer gets neither call. Otherwise the root is selected first
    // and the selection emptied after that.
    if (!HasDesignerSelection()) return;
    FDesigner->SelectComponent(FDesigner->GetRoot());
    FDesigner->NoSelection();
}

void TVLEDelphiDesignerer::SelectComponent(TPersistent* Component) {
    FDesigner->SelectComponent(Component);
}

void TVLEDelphiDesignerer::SelectComponents(const std::vector<TPersistent*>& Components) {
    auto List = TVLDesignerSelectionList::Create();
    for (TPersistent* P : Components)
        List->Add(P);
    // An empty request takes the ClearSelection path, so SetSelections is not called with an empty
    // list.
    if (List->GetCount() > 0)
        FDesigner->SetSelections(List.get());
    else
        ClearSelection();
}

void TVLEDelphiDesignerer::GetSelectedComponents(std::vector<TPersistent*>& Components) {
    auto List = TVLDesignerSelectionList::Create();
    // The result is appended: entries already in Components stay, so a caller that wants the
    // selection alone passes an empty vector.
    FDesigner->GetSelections(List.get());
    for (int32_t I = 0; I < List->GetCount(); ++I)
        Components.push_back(List->Get(I));
}

void TVLEDelphiDesignerer::Modified() {
    if (FDesigner) FDesigner->Modified();
}

TComponent* TVLEDelphiDesignerer::GetEditRoot() {
    return FDesigner->GetRoot();
}

void TVLEDelphiDesignerer::AddPinNotifier(IVLPinNotifier* ANotifyItem) {
    VLAddPinNotifier(ANotifyItem);
}
void TVLEDelphiDesignerer::RemovePinNotifier(IVLPinNotifier* ANotifyItem) {
    VLRemovePinNotifier(ANotifyItem);
}
int32_t TVLEDelphiDesignerer::GetPinCount() {
    return VLGetPinCount();
}
TVLBasicPin* TVLEDelphiDesignerer::GetPin(int32_t Index) {
    return VLGetPin(Index);
}
int32_t TVLEDelphiDesignerer::GetPinListCount() {
    return VLGetPinListCount();
}
TVLBasicPinList* TVLEDelphiDesignerer::GetPinList(int32_t Index) {
    return VLGetPinList(Index);
}
int32_t TVLEDelphiDesignerer::GetDispatcherCount() {
    return VLGetDispatcherCount();
}
TVLBasicStateDispatcher* TVLEDelphiDesignerer::GetDispatcher(int32_t Index) {
    return VLGetDispatcher(Index);
}
// Lock and unlock are forwarded one for one with no count kept here, so pairing them is up to the
// caller.
void TVLEDelphiDesignerer::GlobalLock() {
    VLGlobalLock();
}
void TVLEDelphiDesignerer::GlobalUnlock() {
    VLGlobalUnlock();
}

bool TVLEDelphiDesignerer::GetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& Color,
                                                         float& Thickness) {
    const TGUID ID = AStreamTypeID;
    return VLGetStreamThicknessColorFromID(ID, Color, Thickness);
}

bool TVLEDelphiDesignerer::ComponentEditorExecute(TComponent* AComponent) {
    IPtr<IComponentEditor> Editor = ::GetComponentEditor(AComponent, FDesigner.get());
    if (!Editor) return false;
    Editor->Edit();
    return true;
}

IPtr<IComponentEditorMenuItems> TVLEDelphiDesignerer::ComponentEditorGetMenuItems(TComponent* AComponent) {
    IPtr<TComponentEditorMenuItems> Items = TComponentEditorMenuItems::Create();
    // Each item holds the editor and its verb index, which keeps the editor alive after this
    // method returns and lets the item run the verb later.
    if (IPtr<IComponentEditor> Editor = ::GetComponentEditor(AComponent, FDesigner.get()))
        for (int32_t I = 0; I < Editor->GetVerbCount(); ++I)
            Items->Add(TComponentEditorProxyMenuItem::Create(Editor->GetVerb(I), Editor, I));
    return IPtr<IComponentEditorMenuItems>(Items.get());
}

IPtr<IHostedComponentEditors> TVLEDelphiDesignerer::GetHostedComponentEditors(TComponent* AComponent,
                                                                              bool AIsContained) {
    // The leading :: picks the free function; without it the name would mean this member.
    return ::GetHostedComponentEditors(AComponent, FDesignerIntf.get(), AIsContained);
}

TPersistent* TVLEDelphiDesignerer::GetComponentOwnerProperty(TComponent* Component) {
    // A null component, or one without the interface, gives null.
    auto* Owned = dynamic_cast<IVLOwnedComponent*>(Component);
    return Owned ? Owned->GetOwnerProperty() : nullptr;
}

std::string TVLEDelphiDesignerer::GetPropertyName(TComponent* AComponent, TPersistent* AProperty) {
    std::string Path;
    VLEGetPropertyName(AComponent, AProperty, Path);
    return Path;
}

void TVLEDelphiDesignerer::EditPin(TVLEPinProxyPoint* PinPoint) {
    if (PinPoint == nullptr) return;
    auto* Box = dynamic_cast<TVLEComponent*>(PinPoint->GetOwner());
    if (Box == nullptr) return;
    TVLBasicPin* Pin = PinPoint->GetPin();
    if (Pin == nullptr) return;
    auto Selection = TVLDesignerSelectionList::Create();
    Selection->Add(Box->GetComponent());
    // The class-typed properties are gathered first and edited only after the enumeration has
    // ended.
    std::vector<IPtr<IProperty>> Properties;
    ::GetComponentProperties(Selection.get(), TypeKindBit(tkClass), FDesigner.get(),
                             [&](const IPtr<IProperty>& P) { Properties.push_back(P); });

    const std::string Path = Pin->GetFullName();
    const size_t Dot = Path.find('.');
    // "Inputs.Pin1" has its dot at 6, so Head is "Inputs" and Tail "Pin1". Without a dot, substr
    // up to npos takes the whole name as Head.
    const std::string Head = Path.substr(0, Dot);
    for (const IPtr<IProperty>& Property : Properties) {
        if (Property->GetName() != Head) continue;
        if (Dot == std::string::npos) {
            Property->Edit();
            return;
        }
        const std::string Tail = Path.substr(Dot + 1);
        std::vector<IPtr<IProperty>> SubProperties;
        Property->GetProperties([&](const IPtr<IProperty>& P) { SubProperties.push_back(P); });
        for (const IPtr<IProperty>& Sub : SubProperties) {
            if (Sub->GetName() == Tail) {
                Sub->Edit();
                break;
            }
        }
        // The first property named Head settles the search, even when none of its sub-properties
        // matched Tail.
        return;
    }
}
